#include "ambrisk/modulation/mod_knob_index.h"

namespace ambrisk {

namespace {
constexpr std::uint8_t kFirstEffectTarget = 3;
}  // namespace

std::uint8_t mod_target_knob_index(std::uint8_t target) {
  if (target < kFirstEffectTarget || target > kFirstEffectTarget + LAST_MOD_KNOB) return NO_MOD_KNOB;
  return static_cast<std::uint8_t>(target - kFirstEffectTarget);
}

std::uint8_t knob_mod_target(std::uint8_t index) {
  if (index == NO_MOD_KNOB) return 0;
  if (!is_mod_knob(index)) return NO_MOD_KNOB;
  return static_cast<std::uint8_t>(index + kFirstEffectTarget);
}

}  // namespace ambrisk
