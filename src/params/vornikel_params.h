#pragma once
// The plug-in's parameter set: every host parameter of the organ and the modulation routes.
// Built once per instance on the main thread and shared for the instance's life; values are the
// framework's lock-free cells (see framework/parameter.h for who may read and write them).
#include <array>
#include <atomic>
#include <cstdint>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "drevolt/sound/organ_enums.h"
#include "drevolt/sound/sound.h"
#include "framework/params/parameter_changes.h"
#include "framework/params/parameter_set.h"
#include "src/params/element_groups.h"

namespace vornikel {

// The "model" value that selects the Compact: the parameter's variants are drevolt::OrganModel's, in
// order. Every other value counts as the Continental.
inline constexpr int32_t kCompactModelValue = static_cast<int32_t>(drevolt::OrganModel::Compact);

class VornikelParams final : public framework::ParameterSet {
 public:
  // Organ defaults come from factory preset 0, "Init".
  VornikelParams();

  // The host's order: preset, model, sliders, tabs, boosters, the organ controls, the effects
  // ("fx_" in "Effects"), the matrix ("mod_" in "Mod matrix"), pedal_hold.
  std::vector<framework::ParameterRow> list_parameters() override;
  framework::PersistedFields save_fields() const override;
  void load_fields(const framework::PersistedFields& fields) override;

  framework::EnumParameter preset;
  framework::EnumParameter model;
  std::array<ContinentalSlider, 6> sliders;
  std::array<VoiceTab, 7> tabs;
  std::array<BoosterTab, 5> mtbs;
  framework::EnumParameter bass_level;
  framework::BoolParameter vib_fast;
  framework::BoolParameter vib_heavy;
  framework::BoolParameter vib_on;
  framework::FloatParameter vib_rate;
  framework::FloatParameter vib_depth;
  framework::FloatParameter flute_hz;
  framework::FloatParameter reed_tilt;
  framework::FloatParameter oct_tone;
  framework::FloatParameter pulse;
  framework::FloatParameter low_cut;
  framework::FloatParameter c_round;
  framework::FloatParameter c_sharp_shift;
  framework::FloatParameter c_pulse;
  framework::FloatParameter c_mtb_sharp;
  framework::IntParameter octave;
  framework::FloatParameter tuning;
  framework::FloatParameter click;
  framework::FloatParameter gain;
  drevolt::FxParams fx;
  drevolt::ModMatrixParams matrix;
  framework::BoolParameter pedal_hold;

  // Not a host parameter and never saved: the editor sets it to 1 when it applies a factory
  // preset; process exchanges it back to 0 once per block.
  std::atomic<uint8_t> preset_applied{0};

  // Noted by every parameter from "preset" to "gain" on each change: the audio thread rereads
  // the organ's settings only when this count moves.
  framework::ParameterChanges organ_changes;

 private:
  explicit VornikelParams(const drevolt::Sound& init);
  // The rows from "preset" to "gain", in the host's order.
  std::vector<framework::ParameterRow> organ_rows();
};

}  // namespace vornikel
