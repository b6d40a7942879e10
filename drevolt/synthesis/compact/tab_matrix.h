#pragma once
// Which voice and footage each of the Compact's tabs feeds, and how far the booster sharpens the
// flute voice. Pure functions of the voicing; audio thread.
#include <array>
#include <cstddef>

#include "drevolt/synthesis/compact/compact_voicing.h"

namespace drevolt {

inline constexpr std::size_t kCompactVoices = 4;  // flute, oboe and piccolo, trumpet, strings
inline constexpr std::size_t kFootages = 3;       // 16', 8', 4'
inline constexpr std::size_t kTabGains = kCompactVoices * kFootages;

// Gain targets indexed 3 * voice + footage: 1 for a tab that is down, else 0. With MTB On the
// 16', 8' and 4' boosters feed the flute voice alone and the voice tabs are ignored.
std::array<float, kTabGains> tab_gain_targets(const CompactVoicing& voicing);

// 0 with MTB off; 1 with MTB On and All Booster; otherwise the sharpness plus the knee, at most 1.
float booster_target(const CompactVoicing& voicing);

}  // namespace drevolt
