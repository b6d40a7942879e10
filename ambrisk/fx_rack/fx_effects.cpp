/*
 * Gives a rack row one uniform way to reach any effect: an effect index becomes a display name, or
 * a pair of references to that effect's on and Mix parameters.
 */
#include "ambrisk/fx_rack/fx_effects.h"

#include <array>
#include <cassert>

namespace ambrisk {

namespace {

// The order must follow the FxKind values, since effect_name indexes the table with the raw value.
constexpr std::array<std::string_view, drevolt::kFxKindCount> kEffectNames = {
    "Filter", "Distortion", "Chorus", "Flanger", "Delay", "Reverb", "EQ", "Rotary"};

template <class Group>
EffectSwitch switch_of(Group& group) {
  // Both members are references into the group, so the result is usable only while the FxParams
  // lives.
  return {group.on, group.mix};
}

}  // namespace

std::string_view effect_name(std::uint8_t effect) {
  return effect < kEffectNames.size() ? kEffectNames[effect] : std::string_view();
}

EffectSwitch effect_switch(drevolt::FxParams& fx, std::uint8_t effect) {
  assert(effect < drevolt::kFxKindCount);
  switch (static_cast<drevolt::FxKind>(effect)) {
    case drevolt::FxKind::Filter:
      return switch_of(fx.filter);
    case drevolt::FxKind::Distortion:
      return switch_of(fx.dist);
    case drevolt::FxKind::Chorus:
      return switch_of(fx.chorus);
    case drevolt::FxKind::Flanger:
      return switch_of(fx.flanger);
    case drevolt::FxKind::Delay:
      return switch_of(fx.delay);
    case drevolt::FxKind::Reverb:
      return switch_of(fx.reverb);
    case drevolt::FxKind::EQ:
      return switch_of(fx.eq);
    case drevolt::FxKind::Rotary:
      break;
  }
  return switch_of(fx.rotary);
}

}  // namespace ambrisk
