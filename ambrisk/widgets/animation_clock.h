#pragma once

// AnimationClock: the instant an animated display's state was created; the display's animation time
// counts from it and runs on across view rebuilds. Kept in double precision: a display may stay open for
// days, and single-precision seconds would step by milliseconds after a few hours.

#include <chrono>

#include "toolkit/input/clock.h"

namespace ambrisk {

struct AnimationClock {
  toolkit::TimePoint started;

  // Seconds since the start (whole seconds plus nanoseconds); never negative.
  double elapsed_s(toolkit::TimePoint now) const {
    if (now <= started) return 0.0;
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - started).count();
    return static_cast<double>(elapsed / 1'000'000'000) + static_cast<double>(elapsed % 1'000'000'000) * 1e-9;
  }
};

}  // namespace ambrisk
