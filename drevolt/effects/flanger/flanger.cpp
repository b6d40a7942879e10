/*
 * Mixes each channel with a copy of itself from a delay line whose length an LFO sweeps. For each
 * sample the shared phase advances, both delayed values are read, and then each channel writes its
 * input plus feedback back into its own line. Damping is a one-pole low-pass in the feedback path
 * only, so the delayed signal that is heard stays undamped on that pass.
 */
#include "drevolt/effects/flanger/flanger.h"

#include <cmath>
#include <optional>

#include "drevolt/effects/chorus/lfo_wave.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kLineSeconds = 0.03f;
// Cells beyond the longest delay, for the cubic read's neighbours.
constexpr std::size_t kExtraCells = 4;
constexpr float kDampingOffHz = 20000.0f;

std::size_t cells_per_line(float sample_rate) {
  return saturating_cast<std::size_t>(kLineSeconds * sample_rate) + kExtraCells;
}

}  // namespace

Flanger::Flanger(float sample_rate)
    : sample_rate_(sample_rate),
      arena_(2 * cells_per_line(sample_rate)),
      lines_{arena_.take(cells_per_line(sample_rate)), arena_.take(cells_per_line(sample_rate))} {}

void Flanger::reset() {
  for (DelayLine& line : lines_) line.clear();
  lfo_phase_ = 0.0;
  damping_state_ = {};
  damping_coefficient_.invalidate();
}

StereoFrame Flanger::process(const FxSettings& s, StereoFrame in) {
  const double increment = static_cast<double>(s.flanger_rate) / sample_rate_;
  // A non-finite increment is skipped because the phase carries over between calls and would keep
  // the bad value.
  if (std::isfinite(increment)) lfo_phase_ += increment;
  lfo_phase_ = wrapped_phase(lfo_phase_);
  const float p = static_cast<float>(lfo_phase_);
  // Degrees become cycles: 180 puts the right LFO half a cycle ahead.
  const float right_phase = p + s.flanger_phase / 360.0f;
  const bool triangle = s.flanger_shape == LfoShape::Triangle;
  const float left_lfo = triangle ? triangle_wave(p) : sine_wave(p);
  const float right_lfo = triangle ? triangle_wave(right_phase) : sine_wave(right_phase);
  std::optional<float> damping;
  if (s.flanger_damp < kDampingOffHz) damping = damping_coefficient_.get(s.flanger_damp, sample_rate_);
  // Both reads before either write, each line's read before its own write: one pair read.
  const float ms = sample_rate_ / 1000.0f;
  // In samples: at 48000 Hz, lfo 0.5 with depth 2 and delay 5 gives 48 + 240 = 288. The floor of 1
  // is needed because the current input is written only after this read.
  const auto delay = [&](float lfo) { return nan_max(lfo * s.flanger_depth * ms + s.flanger_delay * ms, 1.0f); };
  const lanes::Floats4 y = lines_[0].read_cubic_pair(lines_[1], delay(left_lfo), delay(right_lfo));
  return {channel(0, in.left, y[0], s, damping), channel(1, in.right, y[1], s, damping)};
}

float Flanger::channel(std::size_t c, float x, float y, const FxSettings& s, std::optional<float> damping) {
  float source = y;
  if (damping) {
    damping_state_[c] = flush_non_normal(damping_state_[c] + *damping * (y - damping_state_[c]));
    source = damping_state_[c];
  }
  const float w = flush_non_normal(x + s.flanger_feedback * source);
  // The clamp bounds what recirculates, so strong feedback cannot grow without limit.
  lines_[c].write(safe_clamp(w, -kFeedbackLimit, kFeedbackLimit));
  return x + (y - x) * s.flanger_mix;
}

}  // namespace drevolt
