#pragma once

// Remembers which timer deadlines have fired, so a timer publishes once. A deadline is forgotten when the
// subscription no longer declares it, so declaring it anew arms it again.

#include <algorithm>
#include <optional>
#include <vector>

#include "toolkit/input/clock.h"

namespace toolkit {

class TimerBook {
 public:
  // True (and remembered) when the deadline has passed and has not fired before.
  bool fire_if_due(TimePoint deadline, TimePoint now) {
    if (now < deadline || has_fired(deadline)) return false;
    fired_.push_back(deadline);
    return true;
  }
  bool has_fired(TimePoint deadline) const { return std::find(fired_.begin(), fired_.end(), deadline) != fired_.end(); }
  // Keeps only the deadlines still declared.
  void keep_only(const std::vector<TimePoint>& declared) {
    std::erase_if(fired_, [&](TimePoint t) { return std::find(declared.begin(), declared.end(), t) == declared.end(); });
  }

 private:
  std::vector<TimePoint> fired_;
};

}  // namespace toolkit
