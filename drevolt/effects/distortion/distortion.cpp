/*
 * Distorts one channel, one sample at a time. The input is low-cut and split at the crossover,
 * then the high band and part of the low band are upsampled, shaped, downsampled and sent through
 * tone, presence and DC blocker. The clean signals wait in rings meanwhile and are mixed with the
 * shaped one at the end. The rate's coefficients are refreshed first because the later steps read
 * them.
 */
#include "drevolt/effects/distortion/distortion.h"

#include <cmath>

#include "drevolt/cached_result.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kInputLimit = 100.0f;
constexpr float kMinFrequencyHz = 20.0f;
constexpr float kMaxFrequencyPerRate = 0.45f;
constexpr float kPresenceStepsPerDb = 20.0f;  // presence glides in 0.05 dB steps
constexpr float kMaxPresenceDb = 12.0f;
// Twice the Butterworth damping: lows minus this much band-pass is the second-order all-pass.
constexpr float kAllPassBandGain = 2.828427f;

float finite_or(float x, float fallback) { return std::isfinite(x) ? x : fallback; }

DistortionShape known_shape(DistortionShape shape) {
  return shape == DistortionShape::Hard || shape == DistortionShape::Fold ? shape : DistortionShape::Soft;
}

}  // namespace

DistortionSettings sanitised_distortion_settings(const DistortionSettings& s, float sample_rate) {
  // At 48 kHz the ceiling is 21600 Hz; applied after the 20 Hz floor, it wins at very low rates.
  const float max_hz = kMaxFrequencyPerRate * nan_max(sample_rate, 1.0f);
  // For example, 3.02 dB is 60.4 steps, which rounds to 60 and gives 3.0 dB; less than half a step
  // becomes exactly 0.
  const float presence = std::round(finite_or(s.presence_db, 0.0f) * kPresenceStepsPerDb) / kPresenceStepsPerDb;
  return {
      .drive = nan_max(finite_or(s.drive, 1.0f), 1.0f),
      .tone = safe_clamp(finite_or(s.tone, 0.5f), 0.0f, 1.0f),
      .mix = safe_clamp(finite_or(s.mix, 0.0f), 0.0f, 1.0f),
      .bias = safe_clamp(finite_or(s.bias, 0.0f), -1.0f, 1.0f),
      .low_cut_hz = nan_min(nan_max(finite_or(s.low_cut_hz, kMinFrequencyHz), kMinFrequencyHz), max_hz),
      .presence_db = safe_clamp(presence, -kMaxPresenceDb, kMaxPresenceDb),
      .crossover_hz = nan_min(nan_max(finite_or(s.crossover_hz, 150.0f), kMinFrequencyHz), max_hz),
      .keep = safe_clamp(finite_or(s.keep, 0.0f), 0.0f, 1.0f),
      .shape = known_shape(s.shape),
  };
}

DistortionSettings distortion_settings(const FxSettings& s) {
  // Filled by position, so the order must follow the struct's declaration; two swapped floats
  // would still compile.
  return {s.dist_drive,    s.dist_tone,  s.dist_mix,  s.dist_bias, s.dist_low_cut,
          s.dist_presence, s.dist_xover, s.dist_keep, s.dist_shape};
}

bool same_bits(const DistortionSettings& a, const DistortionSettings& b) {
  return same_bits(a.drive, b.drive) && same_bits(a.tone, b.tone) && same_bits(a.mix, b.mix) &&
         same_bits(a.bias, b.bias) && same_bits(a.low_cut_hz, b.low_cut_hz) &&
         same_bits(a.presence_db, b.presence_db) && same_bits(a.crossover_hz, b.crossover_hz) &&
         same_bits(a.keep, b.keep) && a.shape == b.shape;
}

float Distortion::process_sanitised(const DistortionSettings& s, float input, float sample_rate) {
  update_coefficients(sample_rate);
  const float x = std::isfinite(input) ? safe_clamp(input, -kInputLimit, kInputLimit) : 0.0f;
  shaper_.select(s.shape, c_.crossfade_step);

  const float hp = low_cut_.process(x, s.low_cut_hz, sample_rate).highpass;
  const SvfOutputs a = crossover_a_.process(hp, s.crossover_hz, sample_rate);
  const float all_passed = hp - kAllPassBandGain * a.bandpass;
  const float low = crossover_b_.process(a.lowpass, s.crossover_hz, sample_rate).lowpass;
  // Taking the high band as the remainder makes both bands add up to all_passed, apart from
  // rounding. At keep 0.25 the shaper gets the high band plus three quarters of the low one, and
  // the last quarter rejoins clean in the return value.
  const float high = all_passed - low;
  const float shaper_input = high + (1.0f - s.keep) * low;

  const SubSamples shaped = shaper_.process(upsampler_.process(shaper_input), s.drive, s.bias);
  const float w = downsampler_.process(shaped);
  const float e = dc_block(presence_.process(tone(w, s.tone), s.presence_db, sample_rate));

  DelayMatch& d = delay_;
  d.low[d.write_index] = low;
  d.all_passed[d.write_index] = all_passed;
  d.shaper_input[d.write_index] = shaper_input;
  d.write_index = (d.write_index + 1) % DelayMatch::kCells;
  // With one cell more than the delay, the next cell to write is the one written that long ago.
  const float low_d = d.low[d.write_index];
  const float all_passed_d = d.all_passed[d.write_index];
  const float shaper_input_d = d.shaper_input[d.write_index];

  // The delayed shaper input is compared with e so that both stem from the same moment. The gain
  // scales e alone, not the kept lows.
  const float gain = loudness_.process(shaper_input_d, e, c_);
  return all_passed_d + s.mix * (gain * e + s.keep * low_d - all_passed_d);
}

void Distortion::update_coefficients(float sample_rate) {
  if (coefficients_cached_ && sample_rate == coefficients_rate_) return;
  coefficients_cached_ = true;
  coefficients_rate_ = sample_rate;
  c_ = distortion_coefficients(sample_rate);
}

float Distortion::tone(float w, float amount) {
  tone_state_ = flush_non_normal((1.0f - c_.tone_pole) * w + c_.tone_pole * tone_state_);
  // An amount of 0 gives the low-pass alone, 1 gives w back, and values between scale only what
  // the low-pass removed.
  return tone_state_ + amount * (w - tone_state_);
}

float Distortion::dc_block(float t) {
  // dc_y1_ feeds back into itself, so a non-finite value would otherwise never leave the filter.
  if (!std::isfinite(dc_x1_) || !std::isfinite(dc_y1_)) dc_x1_ = dc_y1_ = 0.0f;
  const float e = t - dc_x1_ + c_.dc_blocker_pole * dc_y1_;
  dc_x1_ = t;
  dc_y1_ = flush_subnormal(e);
  return e;
}

}  // namespace drevolt
