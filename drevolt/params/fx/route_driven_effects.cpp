/*
 * Works out which effects the modulation routes act on: a target number maps to an effect, a
 * route's bypass and amount decide whether it counts, and a pass over the matrix slots collects
 * the results as flags.
 */
#include "drevolt/params/fx/route_driven_effects.h"

#include <cmath>

namespace drevolt {

namespace {

// The first target of each effect's run, by FxKind value up to the EQ; the rotary has none.
constexpr std::array<int32_t, 7> kFirstTargets = {3, 6, 9, 12, 16, 19, 22};
// The last run has no successor to end it; without this bound, target 26 would count as EQ.
constexpr int32_t kLastEffectTarget = 25;

}  // namespace

std::optional<size_t> effect_of_mod_target(int32_t target) {
  if (target < kFirstTargets.front() || target > kLastEffectTarget) return std::nullopt;
  // Climbs while the next run has already begun: target 17 passes 6, 9, 12 and 16, stops before 19
  // and gives 4, the delay.
  size_t effect = 0;
  while (effect + 1 < kFirstTargets.size() && target >= kFirstTargets[effect + 1]) ++effect;
  return effect;
}

std::optional<size_t> effect_driven_by_route(bool bypassed, int32_t target, float amount) {
  // A negative amount still counts as driving.
  if (bypassed || !std::isfinite(amount) || amount == 0.0f) return std::nullopt;
  return effect_of_mod_target(target);
}

std::array<bool, 8> effects_driven_by_routes(const ModMatrixParams& matrix) {
  std::array<bool, 8> driven{};
  for (const ModSlot& slot : matrix.slots) {
    const auto effect = effect_driven_by_route(slot.byp.plain() >= 0.5f, static_cast<int32_t>(slot.dst.plain()),
                                               slot.amt.plain());
    if (effect) driven[*effect] = true;
  }
  return driven;
}

}  // namespace drevolt
