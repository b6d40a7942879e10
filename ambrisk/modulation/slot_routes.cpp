/*
 * Reads a slot's parameters into a ModRoute, replacing out-of-range values, and answers questions
 * about that route. The other functions here work on the route and not on the parameters, so they
 * can rely on its ranges.
 */
#include "ambrisk/modulation/slot_routes.h"

#include <cstdint>

#include "ambrisk/panels/mod_source_color.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

constexpr std::int32_t kLastTarget = 25;
constexpr std::int32_t kLastSource = 12;

// Checks the full integer before narrowing it. A plain cast would turn 257 into 1, a valid target;
// here it gives the fallback.
std::uint8_t byte_in(std::int32_t value, std::int32_t last, std::uint8_t otherwise) {
  return value >= 0 && value <= last ? static_cast<std::uint8_t>(value) : otherwise;
}

}  // namespace

drevolt::ModRoute slot_route(const drevolt::ModSlot& slot) {
  drevolt::ModRoute route;
  route.amount = slot.amt.value();
  route.target = byte_in(slot.dst.value(), kLastTarget, 0);
  const std::int32_t via = slot.via.value();
  // Stored one higher than the source it names, as 0 stands for none: 1 gives source 0, 13 gives
  // source 12, and 14 gives kNoVia.
  route.via = via >= 1 && via <= kLastSource + 1 ? static_cast<std::uint8_t>(via - 1) : drevolt::kNoVia;
  route.source = byte_in(slot.src.value(), kLastSource, 0);
  route.flip = slot.flip.value();
  route.bypass = slot.byp.value();
  return route;
}

bool swings_both_ways(const drevolt::ModRoute& route) {
  return drevolt::is_bipolar_source(route.source) != route.flip;
}

toolkit::Color slot_colour(const drevolt::ModRoute& route) {
  return route.bypass ? TEXT_FAINT : mod_source_color(static_cast<drevolt::ModSource>(route.source));
}

std::vector<SlotRoute> routes_aiming_at(const drevolt::ModMatrixParams& matrix, std::uint8_t target) {
  std::vector<SlotRoute> routes;
  for (std::size_t i = 0; i < matrix.slots.size(); ++i) {
    const drevolt::ModRoute route = slot_route(matrix.slots[i]);
    // Target 0 also matches slots whose stored target is out of range, since slot_route reads
    // those as 0.
    if (route.target == target) routes.push_back({i, route});
  }
  return routes;
}

}  // namespace ambrisk
