/*
 * Steps one contact through its travel delay, then glides its level towards rest or a bounce
 * target and reports when it has settled.
 */
#include "drevolt/synthesis/busbar/key_contact.h"

#include <cmath>

namespace drevolt {

namespace {
constexpr float kSettleSeconds = 0.0016f;  // no rest before the last bounce can have ended
constexpr float kRestTolerance = 0.0001f;
}  // namespace

bool KeyContact::advance(float dt, float coeff) {
  elapsed += dt;
  if (!travelled) {
    if (elapsed < travel_delay) return false;
    travelled = true;
  }
  const float t = elapsed - travel_delay;
  bool bouncing = false;
  for (uint8_t w = 0; w < bounce_count && w < bounce_windows.size(); ++w) {
    bouncing = bouncing || (bounce_windows[w].start <= t && t < bounce_windows[w].end);
  }
  const float rest = closing ? 1.0f : 0.0f;
  float target = rest;
  // With a depth of 0.25, a closing contact aims for 0.75 and an opening one for 0.25.
  if (bouncing) target = closing ? 1.0f - bounce_depth : bounce_depth;
  level += coeff * (target - level);
  if (t > kSettleSeconds && std::fabs(level - rest) < kRestTolerance) {
    // The glide only approaches rest, so the level is set to it exactly.
    level = rest;
    return true;
  }
  return false;
}

}  // namespace drevolt
