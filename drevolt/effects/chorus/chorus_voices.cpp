/*
 * Pans up to four voices and sums their delayed reads. The gains are computed apart from the
 * reads, so a caller can keep them while count and spread stay the same, but it has to pass the
 * reads the count the gains were made for.
 */
#include "drevolt/effects/chorus/chorus_voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drevolt/effects/chorus/lfo_wave.h"

namespace drevolt {

namespace {

constexpr float kQuarterPi = std::numbers::pi_v<float> / 4.0f;

// With a base of 960 samples, a depth of 96 and no drift, the delay swings between 864 and 1056.
float voice_delay(const ChorusVoiceContext& c, std::size_t line, float lfo_phase) {
  return c.base_delay + c.drift_offset[line] + c.depth * morphed_wave(lfo_phase, c.shape_morph);
}

}  // namespace

ChorusVoiceGains chorus_voice_gains(std::uint8_t voices, float spread) {
  ChorusVoiceGains gains{};
  if (voices == 0) return gains;
  const float n = static_cast<float>(voices);
  // A voice's squared left and right gains add up to 2 / n, which makes the total 2 for one to
  // four voices.
  const float g = std::sqrt(2.0f / n);
  // Handled apart because the spacing below divides by n - 1.
  if (voices == 1) {
    gains[0] = {g * std::cos(kQuarterPi), g * std::sin(kQuarterPi)};
    return gains;
  }
  const std::size_t count = std::min<std::size_t>(voices, kMaxChorusVoices);
  for (std::size_t i = 0; i < count; ++i) {
    // Three voices get the positions -1, 0 and 1, which at spread 1 become the angles 0, a quarter
    // pi and half pi: left, centre and right.
    const float position = 2.0f * static_cast<float>(i) / (n - 1.0f) - 1.0f;
    const float theta = kQuarterPi * (1.0f + spread * position);
    gains[i] = {g * std::cos(theta), g * std::sin(theta)};
  }
  return gains;
}

StereoFrame chorus_voices(const DelayLine& line0, const DelayLine& line1, std::uint8_t voices,
                          const ChorusVoiceGains& gains, const ChorusVoiceContext& c) {
  if (voices == 0) return {};
  if (voices == 1) {
    const lanes::Floats4 v = line0.read_cubic_pair(line1, voice_delay(c, 0, c.lfo_phase), voice_delay(c, 1, c.lfo_phase));
    return {v[0], v[1]};
  }
  static_assert(kMaxChorusVoices <= 4, "a lane a voice");
  // Voice i reads line i % 2, so the four reads are one alternating read; a lane past the count
  // reads the shortest delay and is left out of the sums.
  const std::size_t count = std::min<std::size_t>(voices, kMaxChorusVoices);
  lanes::Floats4 delays = lanes::splat(1.0f);
  for (std::size_t i = 0; i < count; ++i) {
    // May run past one turn, which both LFO waves accept.
    const float phase = c.lfo_phase + static_cast<float>(i) * c.phase_step;
    delays[i] = voice_delay(c, i % 2, phase);
  }
  const lanes::Floats4 v = line0.read_cubic_alternating(line1, delays);
  StereoFrame wet;
  for (std::size_t i = 0; i < count; ++i) {
    wet.left += v[i] * gains[i].left;
    wet.right += v[i] * gains[i].right;
  }
  return wet;
}

}  // namespace drevolt
