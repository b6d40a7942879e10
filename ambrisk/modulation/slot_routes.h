#pragma once

// The modulation slots as the strip reads them: each slot's route in the plain form route evaluation
// uses, whether it swings both ways, and the colour it is drawn in. Window thread.

#include <cstddef>
#include <vector>

#include "drevolt/modulation/mod_route.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "toolkit/paint/color.h"

namespace ambrisk {

// A target outside 0..25 reads as None, a source outside 0..12 as Env 1, a via outside 1..13 as none.
drevolt::ModRoute slot_route(const drevolt::ModSlot& slot);
// A bipolar source with flip clear, or another source with flip set.
bool swings_both_ways(const drevolt::ModRoute& route);
// TEXT_FAINT while bypassed, else the source's colour.
toolkit::Color slot_colour(const drevolt::ModRoute& route);

struct SlotRoute {
  std::size_t slot = 0;  // 0 for slot 1, 1 for slot 2
  drevolt::ModRoute route;
};

// The routes of both slots that aim at the target, slot 1 first, bypassed ones included.
std::vector<SlotRoute> routes_aiming_at(const drevolt::ModMatrixParams& matrix, std::uint8_t target);

}  // namespace ambrisk
