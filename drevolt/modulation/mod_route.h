#pragma once
// One modulation route in the plain form the engine evaluates, and the services on it.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "drevolt/params/matrix/mod_slot.h"

namespace drevolt {

inline constexpr size_t kModSourceCount = 13;
inline constexpr size_t kModTargetCount = 64;
// A route without a second source.
inline constexpr uint8_t kNoVia = 255;

// This sample's source values by ModSource value.
using ModSourceValues = std::array<float, kModSourceCount>;

struct ModRoute {
  float amount = 0.0f;  // -1..1
  uint8_t target = 0;   // ModTarget value; 0 acts on nothing
  uint8_t via = kNoVia;  // ModSource value of the scaling source
  uint8_t source = 0;   // ModSource value
  bool flip = false;    // switches the source's polarity
  bool bypass = false;
};

// LFO 1, LFO 2, Key track, Pitch bend and Random swing -1..1; the other sources 0..1.
bool is_bipolar_source(uint8_t source);

// The route `slot` holds, with the amount's smoother advanced one sample. Audio thread.
ModRoute read_route(ModSlot& slot);

// What the route adds to its target this sample; none when it is bypassed, aimed at nothing,
// or its amount is 0 or not finite. Pure.
std::optional<float> route_value(const ModRoute& route, const ModSourceValues& sources);

// The least and greatest value the route can add, over every value of its sources; (0, 0) when
// bypassed. Pure: the editor's modulation page.
std::pair<float, float> route_range(const ModRoute& route);

}  // namespace drevolt
