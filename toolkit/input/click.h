#pragma once

// The click tracker: tells a single press from a double or triple click. A widget keeps the last Click in
// its state and asks for the next one on each press.

#include <chrono>
#include <cstdint>
#include <optional>

#include "toolkit/geometry.h"
#include "toolkit/input/clock.h"
#include "toolkit/input/events.h"

namespace toolkit {

class Click {
 public:
  enum class Kind : std::uint8_t { Single, Double, Triple };

  // A press continues the previous click's series when it is the same button, comes within this time of
  // the previous press and lands within this distance of it; a desktop's usual double-click settings.
  static constexpr std::chrono::milliseconds series_interval{400};
  static constexpr float series_distance = 4.0f;  // logical pixels, Euclidean

  // The click this press makes, given the last one (none for the first). After Triple the series starts
  // again with Single.
  static Click next(Point position, MouseButton button, const std::optional<Click>& previous, TimePoint now);

  Kind kind() const { return kind_; }
  Point position() const { return position_; }
  MouseButton button() const { return button_; }
  TimePoint time() const { return time_; }

 private:
  Click(Kind kind, Point position, MouseButton button, TimePoint time)
      : kind_(kind), position_(position), button_(button), time_(time) {}

  Kind kind_;
  Point position_;
  MouseButton button_;
  TimePoint time_;
};

}  // namespace toolkit
