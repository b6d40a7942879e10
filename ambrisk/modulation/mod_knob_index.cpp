/*
 * Converts between modulation targets and knob numbers.
 */
#include "ambrisk/modulation/mod_knob_index.h"

namespace ambrisk {

std::uint8_t mod_target_knob_index(std::uint8_t target) {
  return drevolt::fx_knob_index(static_cast<drevolt::ModTarget>(target));
}

std::uint8_t knob_mod_target(std::uint8_t index) {
  // Tested first, because is_mod_knob also rejects this value and would return NO_MOD_KNOB.
  if (index == NO_MOD_KNOB) return 0;
  if (!is_mod_knob(index)) return NO_MOD_KNOB;
  return static_cast<std::uint8_t>(index + drevolt::kFirstFxTarget);
}

}  // namespace ambrisk
