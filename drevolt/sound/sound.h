#pragma once
#include <array>

#include "drevolt/sound/fx_settings.h"
#include "drevolt/sound/organ_enums.h"

namespace drevolt {

// One whole organ sound as plain values: filled by a factory preset or a pasted text. It keeps
// both models' controls whichever model it selects.
struct Sound {
  std::array<float, 6> sliders{};  // Continental sliders 1 ("16'") to 6 ("M"), plain
  float click = 0;
  float gain_db = 0;
  FxSettings fx;
  std::array<bool, 7> tabs{};      // Compact voice tabs 1..7
  std::array<bool, 5> mtbs{};      // Compact booster tabs 1..5
  bool vibrato_fast = false;
  bool vibrato_heavy = false;
  BassLevel bass_level = BassLevel::P;
  OrganModel model = OrganModel::Continental;
  bool vibrato_on = false;

  bool operator==(const Sound&) const = default;
};

}  // namespace drevolt
