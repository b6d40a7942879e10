#pragma once

// A path to fill or stroke on a DrawFrame, in the frame's logical coordinates.

#include <optional>
#include <variant>
#include <vector>

#include "toolkit/geometry.h"

namespace toolkit {

// Angles are screen angles in radians: 0 points to 3 o'clock and angles grow clockwise, since y grows
// downwards.
class ShapePath {
 public:
  struct MoveTo {
    Point to;
    friend bool operator==(const MoveTo&, const MoveTo&) = default;
  };
  struct LineTo {
    Point to;
    friend bool operator==(const LineTo&, const LineTo&) = default;
  };
  // An arc of the circle (center, radius) from start_angle to end_angle: clockwise on screen when
  // end > start, counter-clockwise when end < start. A line joins it to the current point, if any.
  struct Arc {
    Point center;
    float radius = 0.0f;
    float start_angle = 0.0f;
    float end_angle = 0.0f;
    friend bool operator==(const Arc&, const Arc&) = default;
  };
  struct Close {
    friend bool operator==(const Close&, const Close&) = default;
  };
  using Command = std::variant<MoveTo, LineTo, Arc, Close>;

  ShapePath& move_to(Point p);
  ShapePath& line_to(Point p);
  ShapePath& arc(Point center, float radius, float start_angle, float end_angle);
  // A full circle as its own closed sub-path.
  ShapePath& circle(Point center, float radius);
  ShapePath& close();

  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  // The box of every point the path passes through, each arc taken as its whole circle (a negative
  // radius as 0); none for a path without points or with a value that is not finite, which a canvas
  // does not draw.
  std::optional<Rect> bounds() const;

  friend bool operator==(const ShapePath&, const ShapePath&) = default;

 private:
  std::vector<Command> commands_;
};

}  // namespace toolkit
