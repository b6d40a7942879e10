#pragma once

// The time source of the runtime: click timing, timers and animations read it. The shell uses the
// steady clock; tests inject a FakeClock and move it by hand.

#include <chrono>

namespace toolkit {

using TimePoint = std::chrono::steady_clock::time_point;
using Duration = std::chrono::steady_clock::duration;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

class SteadyClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

// Starts at a fixed instant (not the epoch, so "long ago" is representable) and moves only when told.
class FakeClock final : public Clock {
 public:
  static constexpr TimePoint start() { return TimePoint(std::chrono::hours(1)); }

  TimePoint now() const override { return now_; }
  void advance(Duration d) { now_ += d; }
  void set(TimePoint t) { now_ = t; }

 private:
  TimePoint now_ = start();
};

}  // namespace toolkit
