#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/stereo_frame.h"

namespace drevolt {

inline constexpr std::size_t kMaxChorusVoices = 4;

// One voice's (left, right) gains.
struct StereoGain {
  float left = 0.0f;
  float right = 0.0f;

  bool operator==(const StereoGain&) const = default;
};
using ChorusVoiceGains = std::array<StereoGain, kMaxChorusVoices>;

// Constant-power pan positions of `voices` voices: spread 0 puts every voice in the centre,
// spread 1 the first fully left and the last fully right; the voices' summed power is 2. One
// voice sits in the centre at unit gain; voices beyond four, and all of a count of 0, get 0. Pure.
ChorusVoiceGains chorus_voice_gains(std::uint8_t voices, float spread);

// Where the voices read this sample, in samples and turns.
struct ChorusVoiceContext {
  float base_delay = 0.0f;              // B
  float depth = 0.0f;                   // D, at most B - 1
  std::array<float, 2> drift_offset{};  // per line
  float shape_morph = 0.0f;             // 0 sine .. 1 triangle
  float lfo_phase = 0.0f;               // p, turns
  float phase_step = 0.0f;              // between neighbouring voices, turns
};

// The summed wet voices. One voice reads both lines (left from line 0, right from line 1) at the
// same LFO phase, ignoring the gains; more voices alternate between the lines, each at its own
// LFO phase, and are panned by the gains. All reads are cubic.
StereoFrame chorus_voices(const DelayLine& line0, const DelayLine& line1, std::uint8_t voices,
                          const ChorusVoiceGains& gains, const ChorusVoiceContext& context);

}  // namespace drevolt
