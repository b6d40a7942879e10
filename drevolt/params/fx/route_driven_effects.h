#pragma once
// Which effects the two modulation routes drive (pure functions but the last): applying a sound keeps such an effect switched
// on even when the sound's mix for it is 0, or the route would modulate an effect that is off.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "drevolt/params/matrix/mod_matrix_params.h"

namespace drevolt {

// The effect (FxKind value) whose parameter a modulation target drives: 3 to 5 filter, 6 to 8
// distortion, 9 to 11 chorus, 12 to 15 flanger, 16 to 18 delay, 19 to 21 reverb, 22 to 25 EQ.
// None for the other targets: 1 and 2 move the rotary's speed and brake, which need no switch.
std::optional<size_t> effect_of_mod_target(int32_t target);

// The effect a route drives: only a route that is not bypassed and has a finite amount other
// than 0. Its source, via and flip do not matter.
std::optional<size_t> effect_driven_by_route(bool bypassed, int32_t target, float amount);

// One flag per effect, by FxKind value: driven by route 1 or 2 as they are now. Any thread:
// reads each route's cells on its own, without a lock.
std::array<bool, 8> effects_driven_by_routes(const ModMatrixParams& matrix);

}  // namespace drevolt
