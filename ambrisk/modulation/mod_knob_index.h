#pragma once

// The effect knobs are numbered by the modulation target that drives them: knob index k is ModTarget
// k + 3, so 0 is the filter cutoff and 22 the EQ high gain. 255 stands for no knob.

#include <cstdint>

#include "drevolt/params/fx/fx_mod_targets.h"

namespace ambrisk {

inline constexpr std::uint8_t NO_MOD_KNOB = drevolt::kNoModKnob;
inline constexpr std::uint8_t LAST_MOD_KNOB = drevolt::kFxTargetCount - 1;

// ModTarget 3..25 to its knob index; every other target to NO_MOD_KNOB.
std::uint8_t mod_target_knob_index(std::uint8_t target);
// Knob index 0..22 to its ModTarget; NO_MOD_KNOB to 0 (None); anything else to NO_MOD_KNOB.
std::uint8_t knob_mod_target(std::uint8_t index);
// Whether an index names a knob. The decoration tests this before mapping an index to its target, since
// knob_mod_target maps NO_MOD_KNOB to None, at which every unused route aims.
inline bool is_mod_knob(std::uint8_t index) { return index <= LAST_MOD_KNOB; }

}  // namespace ambrisk
