#pragma once
#include <array>
#include <cstdint>

#include "drevolt/effects/chorus/chorus_drift.h"
#include "drevolt/effects/chorus/chorus_voices.h"
#include "drevolt/effects/chorus/one_pole_coefficient.h"
#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The chain's chorus: one to four voices read from two 45 ms lines (one fed by each input
// channel), each voice at its own LFO phase and pan position, a slow random drift per line, a
// wet tone low-pass, and click-free changes: the voice count crossfades over 10 ms, the LFO
// shape morphs over 20 ms and the lines' input fades in over 10 ms after a reset. The rate
// arrives in Hz, already replaced by the tempo-synced rate where sync is on. Built for one rate
// with a single allocation (main thread); reset and process on the audio thread allocate
// nothing. Move-only: the lines point into the object's own block.
class Chorus {
 public:
  explicit Chorus(float sample_rate);

  void reset();
  StereoFrame process(const FxSettings& settings, StereoFrame in);

  std::size_t line_cells() const { return lines_[0].size(); }
  std::uint8_t voice_count() const { return voice_count_; }
  float voice_crossfade() const { return crossfade_; }
  float shape_morph() const { return shape_morph_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, arena_);
    visit_values(visit, tone_state_.left, tone_state_.right);
  }

 private:
  static constexpr std::uint32_t kLeftDriftSeed = 0x9e3779b9u;
  static constexpr std::uint32_t kRightDriftSeed = 0x85ebca6bu;

  std::array<float, 2> drift_offsets(float drift, float headroom);
  void update_voice_count(std::uint8_t requested);
  void update_shape_morph(LfoShape shape);
  const ChorusVoiceGains& voice_gains(float spread);
  StereoFrame tone(StereoFrame wet, float tone_hz);

  float sample_rate_;
  LineArena arena_;
  std::array<DelayLine, 2> lines_;
  double lfo_phase_ = 0.0;  // turns
  std::array<ChorusDrift, 2> drift_{ChorusDrift(kLeftDriftSeed), ChorusDrift(kRightDriftSeed)};
  std::uint32_t drift_interval_;
  float drift_smoothing_;
  OnePoleCoefficient tone_coefficient_;
  bool tone_active_ = false;
  StereoFrame tone_state_;
  bool gains_cached_ = false;
  std::uint8_t gains_voices_ = 0;
  float gains_spread_ = 0.0f;
  ChorusVoiceGains gains_{};
  std::uint8_t voice_count_ = 0;  // 0 until the first sample sets it
  std::uint8_t previous_voice_count_ = 0;
  float crossfade_ = 1.0f;    // 1 when no voice-count crossfade runs
  float shape_morph_ = 0.0f;  // 0 sine .. 1 triangle
  float input_fade_ = 0.0f;
  float step_10ms_;
  float step_20ms_;
};

}  // namespace drevolt
