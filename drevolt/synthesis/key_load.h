#pragma once
// Key-load compensation: the more keys are held, the more the real circuit's supply sags. Both
// organ models scale their output by this gain.
#include <cstdint>

namespace drevolt {

// The gain for `held_keys` keys down (10 or more count as 10): 10^(amount * table / 20) with
// amount clamped to 0..1 (not finite counts as 0). 0 or 1 key gives 1.0.
float key_load_target(float amount, uint32_t held_keys);

}  // namespace drevolt
