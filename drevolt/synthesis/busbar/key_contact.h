#pragma once
// One key contact: after the key's travel it moves its conduction level towards closed (1) or
// open (0) with a one-pole glide, swinging back during up to three bounce windows.
#include <array>
#include <cmath>
#include <cstdint>

namespace drevolt {

struct BounceWindow {
  float start = 0.0f;  // seconds after the end of the contact's travel
  float end = 0.0f;
};

struct KeyContact {
  std::array<BounceWindow, 3> bounce_windows{};
  float level = 0.0f;            // conduction 0..1, 1 = closed
  float travel_fraction = 0.0f;  // 0..1, fixed at build: the part of the key travel before it moves
  float time_constant = 0.003f;  // seconds, of the level's glide
  float elapsed = 0.0f;          // seconds since the last trigger
  float travel_delay = 0.0f;     // seconds after the trigger before the contact moves
  float bounce_depth = 0.0f;     // how far the level swings back inside a bounce window
  uint8_t bounce_count = 0;      // windows in use, 0..3
  bool closing = false;          // after a press; false after a release
  bool travelled = true;         // an untouched contact rests
  bool listed = false;           // in its section's active list

  // One sample of dt seconds with the one-pole coefficient for this time constant. Returns true
  // once the contact has come to rest (1.6 ms after its travel and within 0.0001 of rest), with
  // the level then exactly at rest. Audio thread. Inline: a chord moves hundreds of contacts
  // every sample, and the calls cost about as much as the steps.
  bool advance(float dt, float coeff) {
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
    if (bouncing) target = closing ? 1.0f - bounce_depth : bounce_depth;
    level += coeff * (target - level);
    if (t > kSettleSeconds && std::fabs(level - rest) < kRestTolerance) {
      level = rest;
      return true;
    }
    return false;
  }

 private:
  static constexpr float kSettleSeconds = 0.0016f;  // no rest before the last bounce can have ended
  static constexpr float kRestTolerance = 0.0001f;
};

}  // namespace drevolt
