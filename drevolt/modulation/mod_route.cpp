/*
 * Turns a slot's parameters into a plain ModRoute and works out what that route adds to its
 * target. read_route replaces out-of-range choices, which lets route_value index the source array
 * behind a mere assert. route_range bounds the same formula without needing source values.
 */
#include "drevolt/modulation/mod_route.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace drevolt {

namespace {

constexpr uint32_t kBipolarSourceMask = (1u << 2) | (1u << 3) | (1u << 5) | (1u << 7) | (1u << 9);
constexpr int32_t kLastTarget = 25;

// The low end of a source's span [low, 1].
float span_low(bool swings_both_ways) { return swings_both_ways ? -1.0f : 0.0f; }

}  // namespace

// The range test comes first because shifting a 32-bit value by 32 or more is undefined.
bool is_bipolar_source(uint8_t source) { return source < 32 && ((kBipolarSourceMask >> source) & 1u); }

ModRoute read_route(ModSlot& slot) {
  const int32_t source = slot.src.value();
  const int32_t target = slot.dst.value();
  const int32_t via = slot.via.value();
  return {
      .amount = slot.amt.smoothed_next(),
      .target = static_cast<uint8_t>(target >= 1 && target <= kLastTarget ? target : 0),
      .via = static_cast<uint8_t>(via >= 1 && via <= static_cast<int32_t>(kModSourceCount) ? via - 1 : kNoVia),
      .source = static_cast<uint8_t>(source >= 0 && source < static_cast<int32_t>(kModSourceCount) ? source : 0),
      .flip = slot.flip.value(),
      .bypass = slot.byp.value(),
  };
}

std::optional<float> route_value(const ModRoute& route, const ModSourceValues& sources) {
  if (route.bypass || route.target == 0 || route.amount == 0.0f || !std::isfinite(route.amount)) return std::nullopt;
  assert(route.source < kModSourceCount && (route.via == kNoVia || route.via < kModSourceCount));
  float v = sources[route.source];
  // Flipping maps one span onto the other: a bipolar -0.5 becomes 0.25, and a one-sided 0.25
  // becomes -0.5.
  if (route.flip) v = is_bipolar_source(route.source) ? (v + 1.0f) / 2.0f : 2.0f * v - 1.0f;
  if (route.via != kNoVia) v *= sources[route.via];
  return v * route.amount;
}

std::pair<float, float> route_range(const ModRoute& route) {
  if (route.bypass) return {0.0f, 0.0f};
  float low = span_low(is_bipolar_source(route.source) != route.flip);
  float high = 1.0f;
  if (route.via != kNoVia) {
    const float via_low = span_low(is_bipolar_source(route.via));
    const float product = low * via_low;
    // A product of two spans has its extremes at the corners: lows of 0 and -1 give -1..1.
    high = std::max({product, low, via_low, 1.0f});
    low = std::min({product, low, via_low, 1.0f});
  }
  const float a = low * route.amount;
  // A negative amount swaps the ends, hence the min and max below.
  const float b = high * route.amount;
  return {std::min(a, b), std::max(a, b)};
}

}  // namespace drevolt
