/*
 * Delays the input in two lines and reads it back with several voices whose delay an LFO and a
 * random drift keep moving. For each sample, process writes the lines, advances the LFO, limits
 * depth and drift to the room the base delay leaves, sums the voices, filters the sum and mixes it
 * with the dry input. A voice count of 0 marks the first sample after construction or reset, on
 * which count and shape are taken at once instead of faded.
 */
#include "drevolt/effects/chorus/chorus.h"

#include <algorithm>
#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kLineSeconds = 0.045f;
// Cells beyond the longest delay, for the cubic read's neighbours.
constexpr std::size_t kExtraCells = 4;
constexpr float kDriftIntervalSeconds = 0.5f;
constexpr float kDriftSmoothingSeconds = 0.3f;  // with the factor 2: a 150 ms one-pole
constexpr float kDriftMs = 1.6f;                // drift 1 wanders up to 1.6 ms
constexpr float kToneOffHz = 20000.0f;

std::size_t cells_per_line(float sample_rate) {
  return saturating_cast<std::size_t>(kLineSeconds * sample_rate) + kExtraCells;
}

// The per-sample step of a linear ramp: 10 ms at 48000 Hz gives 1/480. The floor of one sample
// keeps a very short ramp from stepping by more than 1.
float step_for(float seconds, float sample_rate) { return 1.0f / nan_max(seconds * sample_rate, 1.0f); }

}  // namespace

// The arena is sized for both lines before they take their cells from it, so arena_ has to stay
// declared ahead of lines_.
Chorus::Chorus(float sample_rate)
    : sample_rate_(sample_rate),
      arena_(2 * cells_per_line(sample_rate)),
      lines_{arena_.take(cells_per_line(sample_rate)), arena_.take(cells_per_line(sample_rate))},
      drift_interval_(std::max<std::uint32_t>(saturating_cast<std::uint32_t>(kDriftIntervalSeconds * sample_rate), 1)),
      drift_smoothing_(1.0f - std::exp(-2.0f / (kDriftSmoothingSeconds * sample_rate))),
      step_10ms_(step_for(0.01f, sample_rate)),
      step_20ms_(step_for(0.02f, sample_rate)) {}

void Chorus::reset() {
  for (DelayLine& line : lines_) line.clear();
  lfo_phase_ = 0.0;
  // Starting again from the fixed seeds makes the wander after a reset repeat exactly.
  drift_ = {ChorusDrift(kLeftDriftSeed), ChorusDrift(kRightDriftSeed)};
  tone_coefficient_.invalidate();
  tone_active_ = false;
  tone_state_ = {};
  gains_cached_ = false;
  voice_count_ = 0;
  crossfade_ = 1.0f;
  shape_morph_ = 0.0f;
  input_fade_ = 0.0f;
}

StereoFrame Chorus::process(const FxSettings& s, StereoFrame in) {
  const float fs = sample_rate_;
  if (input_fade_ < 1.0f) input_fade_ = std::min(input_fade_ + step_10ms_, 1.0f);
  // A non-finite sample is stored as silence, so the voices do not read it back later.
  lines_[0].write(std::isfinite(in.left) ? in.left * input_fade_ : 0.0f);
  lines_[1].write(std::isfinite(in.right) ? in.right * input_fade_ : 0.0f);

  // A rate that is not finite leaves the phase where it is; adding it would spoil the phase for
  // good.
  const double increment = static_cast<double>(s.chorus_rate) / fs;
  if (std::isfinite(increment)) lfo_phase_ += increment;
  lfo_phase_ = wrapped_phase(lfo_phase_);

  // Depth and drift share the room above a one-sample delay. At 48000 Hz, a 20 ms base is 960
  // samples with 959 of headroom; a 2 ms depth takes 96 and leaves the drift 863, so the shortest
  // read is 960 - 96 - 863 = 1.
  const float base = s.chorus_delay * fs / 1000.0f;
  const float headroom = nan_max(base - 1.0f, 0.0f);
  const float depth = nan_min(s.chorus_depth * fs / 1000.0f, headroom);
  const std::array<float, 2> offsets = drift_offsets(s.chorus_drift, headroom - depth);
  // Has to run before update_voice_count, which ends the count of 0 that lets the morph jump to
  // its target.
  update_shape_morph(s.chorus_shape);
  update_voice_count(s.chorus_voices);
  const ChorusVoiceContext context{
      base, depth, offsets, shape_morph_, static_cast<float>(lfo_phase_), s.chorus_phase / 360.0f};

  StereoFrame wet = chorus_voices(lines_[0], lines_[1], voice_count_, voice_gains(s.chorus_spread), context);
  if (crossfade_ < 1.0f) {
    crossfade_ = std::min(crossfade_ + step_10ms_, 1.0f);
    // The outgoing voices read the same lines at the same LFO phase. Their gains are computed
    // afresh because the cache holds those of the current count only.
    const StereoFrame previous = chorus_voices(lines_[0], lines_[1], previous_voice_count_,
                                               chorus_voice_gains(previous_voice_count_, s.chorus_spread), context);
    wet = {previous.left + (wet.left - previous.left) * crossfade_,
           previous.right + (wet.right - previous.right) * crossfade_};
  }
  wet = tone(wet, s.chorus_tone);
  return {in.left + (wet.left - in.left) * s.chorus_mix, in.right + (wet.right - in.right) * s.chorus_mix};
}

std::array<float, 2> Chorus::drift_offsets(float drift, float headroom) {
  // Zero, negative and NaN drift give no offset, and the generators hold their state until the
  // drift returns.
  if (!(drift > 0.0f)) return {0.0f, 0.0f};
  const float scale = drift * kDriftMs * sample_rate_ / 1000.0f;
  std::array<float, 2> offsets{};
  for (std::size_t line = 0; line < offsets.size(); ++line) {
    const float wander = drift_[line].step(drift_interval_, drift_smoothing_);
    offsets[line] = safe_clamp(wander * scale, -headroom, headroom);
  }
  return offsets;
}

void Chorus::update_shape_morph(LfoShape shape) {
  const float target = shape == LfoShape::Triangle ? 1.0f : 0.0f;
  if (voice_count_ == 0) {
    shape_morph_ = target;
  } else if (shape_morph_ < target) {
    shape_morph_ = std::min(shape_morph_ + step_20ms_, target);
  } else if (shape_morph_ > target) {
    shape_morph_ = std::max(shape_morph_ - step_20ms_, target);
  }
}

void Chorus::update_voice_count(std::uint8_t requested) {
  // A request of 0 plays one voice and a request of 9 plays four.
  const auto n = static_cast<std::uint8_t>(std::clamp<std::uint8_t>(requested, 1, kMaxChorusVoices));
  if (voice_count_ == 0) voice_count_ = n;
  // A count that changes during a crossfade waits until it has finished.
  if (n != voice_count_ && crossfade_ >= 1.0f) {
    previous_voice_count_ = voice_count_;
    voice_count_ = n;
    crossfade_ = 0.0f;
  }
}

const ChorusVoiceGains& Chorus::voice_gains(float spread) {
  // The gains cost a square root and sines and cosines, so they are kept until the count or the
  // spread changes.
  if (!gains_cached_ || gains_voices_ != voice_count_ || gains_spread_ != spread) {
    gains_cached_ = true;
    gains_voices_ = voice_count_;
    gains_spread_ = spread;
    gains_ = chorus_voice_gains(voice_count_, spread);
  }
  return gains_;
}

StereoFrame Chorus::tone(StereoFrame wet, float tone_hz) {
  // Written as a negated comparison so that a NaN corner also turns the filter off.
  if (!(tone_hz < kToneOffHz)) {
    tone_active_ = false;
    return wet;
  }
  const float a = tone_coefficient_.get(tone_hz, sample_rate_);
  if (!tone_active_) {
    // Start from the wet signal itself, so switching the tone on does not step.
    tone_active_ = true;
    tone_state_ = {flush_non_normal(wet.left), flush_non_normal(wet.right)};
  }
  tone_state_.left = flush_non_normal(tone_state_.left + a * (wet.left - tone_state_.left));
  tone_state_.right = flush_non_normal(tone_state_.right + a * (wet.right - tone_state_.right));
  return tone_state_;
}

}  // namespace drevolt
