#pragma once

// Painter: what widgets draw through. Calls paint strictly in call order, each over the earlier ones.
// Coordinates are logical window pixels; the implementation applies the window's scale factor and snaps
// edges to device pixels. Window thread only; a painter lives for one frame.

#include <optional>
#include <string>

#include "toolkit/font.h"
#include "toolkit/geometry.h"
#include "toolkit/paint/color.h"
#include "toolkit/paint/draw_frame.h"
#include "toolkit/paint/looks.h"

namespace toolkit {

// A rectangle with rounded corners (radii clamped to half the shorter side by the painter), a border
// drawn inside the bounds and a shadow under it.
struct Quad {
  Rect bounds;
  Border border;
  Shadow shadow;

  friend bool operator==(const Quad&, const Quad&) = default;
};

// One line of text. `line_height` is a factor of `size`; the line box is line_height × size high.
// Alignment is relative to `position`: align_x places the text left of, centred on or right of its x;
// align_y puts the top of the line box at its y or centres the box on it. Text never wraps; with a clip
// nothing is drawn outside that rectangle.
struct TextRecord {
  std::string content;
  Font font;
  float size = 16.0f;
  float line_height = 1.3f;
  Color color = Color::black();
  Point position;
  HorizontalAlignment align_x = HorizontalAlignment::Left;
  VerticalAlignment align_y = VerticalAlignment::Center;
  std::optional<Rect> clip;

  friend bool operator==(const TextRecord&, const TextRecord&) = default;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void fill_quad(const Quad& quad, const Background& background) = 0;
  virtual void draw_text(const TextRecord& text) = 0;
  // Plays a recorded frame back with its top-left corner at `origin`, clipped to the frame's size.
  virtual void draw_geometry(const Geometry& geometry, Point origin) = 0;
  // Everything drawn until the matching pop_clip is clipped to `bounds` (intersected with outer clips).
  virtual void push_clip(const Rect& bounds) = 0;
  virtual void pop_clip() = 0;

  // Measurements that match what draw_text draws.
  virtual const TextMeasure& text_measure() const = 0;
};

// Pushes a clip for its lifetime.
class ClipScope {
 public:
  ClipScope(Painter& painter, const Rect& bounds) : painter_(painter) { painter_.push_clip(bounds); }
  ~ClipScope() { painter_.pop_clip(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Painter& painter_;
};

}  // namespace toolkit
