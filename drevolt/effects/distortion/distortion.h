#pragma once
#include <array>
#include <cstddef>

#include "drevolt/effects/distortion/butterworth_stage.h"
#include "drevolt/effects/distortion/distortion_coefficients.h"
#include "drevolt/effects/distortion/distortion_shaper.h"
#include "drevolt/effects/distortion/half_band_resampler.h"
#include "drevolt/effects/distortion/loudness_compensation.h"
#include "drevolt/effects/distortion/presence_shelf.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// One sample's distortion values as the parameters deliver them; Distortion::process sanitises
// them itself.
struct DistortionSettings {
  float drive = 1.0f;
  float tone = 0.5f;
  float mix = 0.0f;
  float bias = 0.0f;
  float low_cut_hz = 20.0f;
  float presence_db = 0.0f;
  float crossover_hz = 150.0f;
  float keep = 0.0f;
  DistortionShape shape = DistortionShape::Soft;
};

DistortionSettings distortion_settings(const FxSettings& settings);

// Field by field, as same_bits compares them.
bool same_bits(const DistortionSettings& a, const DistortionSettings& b);

// The settings as the distortion works with them: each value finite and in its range, both
// frequencies at most 0.45 times the rate, the presence in 0.05 dB steps, an unknown shape Soft.
// Pure.
DistortionSettings sanitised_distortion_settings(const DistortionSettings& settings, float sample_rate);

// One channel of the distortion: a low cut, a Linkwitz-Riley crossover whose low band can bypass
// the shaper, a two-times oversampled anti-aliased waveshaper, a tone control, a presence shelf,
// a DC blocker and automatic loudness compensation. The resampler delays the shaped path by
// kDistortionDelay samples, and the clean paths are delayed to match; that delay belongs to the
// sound and is not reported to the host. Even at mix 0 the output is the low-cut, all-passed
// input, delayed. Audio thread; plain value; nothing allocates.
class Distortion {
 public:
  static constexpr std::size_t kDistortionDelay = 31;

  float process(const DistortionSettings& settings, float x, float sample_rate) {
    return process_sanitised(sanitised_distortion_settings(settings, sample_rate), x, sample_rate);
  }
  // process with settings already through sanitised_distortion_settings at this rate, so that
  // a stereo slot sanitises them once for both channels.
  float process_sanitised(const DistortionSettings& settings, float x, float sample_rate);
  // Back to the state of a new channel.
  void reset() { *this = Distortion(); }

  const DistortionShaper& shaper() const { return shaper_; }
  const LoudnessCompensation& loudness() const { return loudness_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, low_cut_, crossover_a_, crossover_b_, upsampler_, shaper_, downsampler_, presence_, loudness_);
    visit_values(visit, tone_state_, dc_x1_, dc_y1_);
    visit(std::span<const float>(delay_.low));
    visit(std::span<const float>(delay_.all_passed));
    visit(std::span<const float>(delay_.shaper_input));
  }

 private:
  // Matches the clean paths to the resampler's delay: each ring is read kDistortionDelay
  // samples after it was written.
  struct DelayMatch {
    static constexpr std::size_t kCells = kDistortionDelay + 1;
    std::array<float, kCells> low{}, all_passed{}, shaper_input{};
    std::size_t write_index = 0;
  };

  void update_coefficients(float sample_rate);
  float tone(float w, float amount);
  float dc_block(float t);

  bool coefficients_cached_ = false;
  float coefficients_rate_ = 0.0f;
  DistortionCoefficients c_;
  ButterworthStage low_cut_;
  ButterworthStage crossover_a_;
  ButterworthStage crossover_b_;
  HalfBandUpsampler upsampler_;
  DistortionShaper shaper_;
  HalfBandDownsampler downsampler_;
  float tone_state_ = 0.0f;
  PresenceShelf presence_;
  float dc_x1_ = 0.0f;
  float dc_y1_ = 0.0f;
  DelayMatch delay_;
  LoudnessCompensation loudness_;
};

}  // namespace drevolt
