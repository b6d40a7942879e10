#pragma once
// The Compact's voicing values for one sample: the parameters and the mod wheel it reads and the
// constants of its circuits, as plain numbers.
#include <array>
#include <cstdint>

namespace drevolt {

struct CompactResonatorSetting {
  float frequency_hz = 1000.0f;
  float q = 1.0f;
  float gain_db = 0.0f;
};

struct CompactVoicing {
  float knee = 0.0f;  // the mod wheel, 0..1
  std::array<float, 6> octave_gains_db{3.95f, 4.04f, 1.16f, -4.94f, 0.0f, 0.0f};
  float filter_scale = 0.52f;  // "c_round"
  std::array<CompactResonatorSetting, 3> resonators{
      {{689.0f, 2.74f, 6.56f}, {420.0f, 3.22f, 13.5f}, {450.0f, 4.47f, 8.83f}}};
  float voice_shift = 1.0f;        // "c_sharp_shift"
  float booster_sharpness = 0.0f;  // "c_mtb_sharp"
  float knee_depth = 1.0f;
  std::array<float, 3> bass_gains_db{5.0f, 8.2f, 13.3f};  // P, Mf, F
  float bass_lowpass_hz = 600.0f;
  float output_gain_db = 0.0f;
  float flute_gain_db = -1.96f;
  float key_load_amount = 0.4f;
  uint8_t bass_step = 2;               // "bass_level": 0 P, 1 Mf, 2 F; any other value counts as 0
  std::array<bool, 7> voice_tabs{};    // "tab_1".."tab_7"
  std::array<bool, 5> booster_tabs{};  // "mtb_1".."mtb_5"
};

}  // namespace drevolt
