#pragma once
// The per-sample snapshot of the Compact's voicing: the player's tabs and controls plus the
// circuit constants of the model. Built afresh every sample on the audio thread; plain values.
#include <array>
#include <cstddef>
#include <cstdint>

namespace drevolt {

inline constexpr std::size_t kVoiceTabs = 7;
inline constexpr std::size_t kBoosterTabs = 5;
inline constexpr std::size_t kResonators = 3;

// Booster tabs by index: 0..2 the 16', 8' and 4' booster, then All Booster and MTB On.
inline constexpr std::size_t kAllBoosterTab = 3;
inline constexpr std::size_t kBoosterOnTab = 4;

struct CompactResonatorSetting {
  float frequency_hz;
  float q;
  float gain_db;
};

struct CompactVoicing {
  float knee = 0.0f;  // the mod wheel, 0..1: the knee lever adds to the booster
  std::array<float, 6> octave_gains_db = {3.95f, 4.04f, 1.16f, -4.94f, 0.0f, 0.0f};
  float filter_scale = 1.0f;  // capacitor scale of the octave filters, "Round Filter Scale"
  // Oboe and piccolo, trumpet and string voice.
  std::array<CompactResonatorSetting, kResonators> resonators = {
      CompactResonatorSetting{689.0f, 2.74f, 6.56f}, CompactResonatorSetting{420.0f, 3.22f, 13.5f},
      CompactResonatorSetting{450.0f, 4.47f, 8.83f}};
  float voice_shift = 1.0f;        // frequency factor of the resonators, "Sharp Voices"
  float booster_sharpness = 0.0f;  // booster amount without the knee, 0..1
  float knee_depth = 1.0f;
  std::array<float, 3> bass_gains_db = {5.0f, 8.2f, 13.3f};  // P, Mf, F
  float bass_lowpass_hz = 600.0f;
  float output_gain_db = 0.0f;
  float flute_gain_db = -1.96f;
  float key_load_amount = 0.4f;
  uint8_t bass_step = 0;  // 0 P, 1 Mf, 2 F; any other value counts as P
  std::array<bool, kVoiceTabs> voice_tabs{};
  std::array<bool, kBoosterTabs> booster_tabs{};
};

// The plain values of the Compact's parameters.
struct CompactControls {
  float round_scale = 1.0f;                       // "c_round"
  float sharp_shift = 1.0f;                       // "c_sharp_shift"
  float booster_sharpness = 0.0f;                 // "c_mtb_sharp"
  uint8_t bass_level = 0;                         // "bass_level", the variant index of BassLevel
  std::array<bool, kVoiceTabs> voice_tabs{};      // "tab_1" .. "tab_7"
  std::array<bool, kBoosterTabs> booster_tabs{};  // "mtb_1" .. "mtb_5"
};

// The voicing for these controls with the mod wheel as the knee lever. A bass level outside
// P, Mf and F gives P.
CompactVoicing compact_voicing(const CompactControls& controls, float mod_wheel);

}  // namespace drevolt
