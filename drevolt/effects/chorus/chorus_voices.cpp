#include "drevolt/effects/chorus/chorus_voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drevolt/effects/chorus/lfo_wave.h"

namespace drevolt {

namespace {

constexpr float kQuarterPi = std::numbers::pi_v<float> / 4.0f;

float voice_delay(const ChorusVoiceContext& c, std::size_t line, float lfo_phase) {
  return c.base_delay + c.drift_offset[line] + c.depth * morphed_wave(lfo_phase, c.shape_morph);
}

}  // namespace

ChorusVoiceGains chorus_voice_gains(std::uint8_t voices, float spread) {
  ChorusVoiceGains gains{};
  if (voices == 0) return gains;
  const float n = static_cast<float>(voices);
  const float g = std::sqrt(2.0f / n);
  if (voices == 1) {
    gains[0] = {g * std::cos(kQuarterPi), g * std::sin(kQuarterPi)};
    return gains;
  }
  const std::size_t count = std::min<std::size_t>(voices, kMaxChorusVoices);
  for (std::size_t i = 0; i < count; ++i) {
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
    return {line0.read_cubic(voice_delay(c, 0, c.lfo_phase)), line1.read_cubic(voice_delay(c, 1, c.lfo_phase))};
  }
  StereoFrame wet;
  const std::size_t count = std::min<std::size_t>(voices, kMaxChorusVoices);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t line = i % 2;
    const float phase = c.lfo_phase + static_cast<float>(i) * c.phase_step;
    const float v = (line == 0 ? line0 : line1).read_cubic(voice_delay(c, line, phase));
    wet.left += v * gains[i].left;
    wet.right += v * gains[i].right;
  }
  return wet;
}

}  // namespace drevolt
