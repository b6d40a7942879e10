#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// Each sample's effect settings before tempo sync and modulation: every float of the effect set
// but the reverb pre-delay through its smoother, advanced exactly one sample, and the choices as
// plain values (a value naming no variant gives the first). Audio thread, once per sample.
//
// The settings are read in full only when the set's change count has moved since the last
// sample; otherwise only the smoothers still gliding are stepped, and a smoother at rest costs
// nothing. Both give the same values, as a smoother at rest with no request returns its value.
class SmoothedFxSettings {
 public:
  const FxSettings& next(FxParams& fx);
  // Whether the last next() may have given other settings than the call before: false only when
  // it read nothing and stepped no glide, so that they are the very same, bit for bit.
  bool changed() const { return changed_; }
  // What the last next() gave.
  const FxSettings& settings() const { return settings_; }

 private:
  struct Glide {
    framework::FloatParameter* parameter = nullptr;
    float FxSettings::* field = nullptr;
  };
  static constexpr std::size_t kMaxGlides = 64;

  void read_all(FxParams& fx);
  void step_glides();

  FxSettings settings_;
  const FxParams* read_from_ = nullptr;
  uint32_t seen_changes_ = 0;
  std::array<Glide, kMaxGlides> glides_{};
  std::size_t glide_count_ = 0;
  bool changed_ = true;
};

}  // namespace drevolt
