#pragma once

namespace drevolt {

// Handed to every contact trigger: how hard the contacts click and how long a key travels.
struct ContactTiming {
  float click_amount = 0.5f;    // the "click" parameter, 0..1
  float fast_travel = 0.0005f;  // seconds of key travel at full velocity
  float slow_travel = 0.004f;   // seconds at velocity 0
};

}  // namespace drevolt
