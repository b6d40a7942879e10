#pragma once

// DrawFrame: a rectangular area that widgets draw paths and text into; it records a Geometry, the display
// list that Painter::draw_geometry plays back at an origin. Everything outside the frame's area is
// clipped. Coordinates are the frame's own: (0, 0) is its top-left corner.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/font.h"
#include "toolkit/geometry.h"
#include "toolkit/paint/color.h"
#include "toolkit/paint/shape_path.h"

namespace toolkit {

// A linear gradient between two points of the frame; colours before `start` and after `end` extend the
// end stops.
struct LinearGradient {
  Point start;
  Point end;
  std::vector<ColorStop> stops;

  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

using Paint = std::variant<Color, LinearGradient>;

enum class LineCap : std::uint8_t { Round, Butt, Square };
enum class LineJoin : std::uint8_t { Round, Miter, Bevel };

struct Stroke {
  Paint paint = Color::black();
  float width = 1.0f;
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;

  friend bool operator==(const Stroke&, const Stroke&) = default;
};

// Text drawn inside a frame, placed like the painter's text records.
struct FrameText {
  std::string content;
  Point position;
  Color color = Color::black();
  float size = 16.0f;
  float line_height = 1.3f;
  Font font;
  HorizontalAlignment align_x = HorizontalAlignment::Left;
  VerticalAlignment align_y = VerticalAlignment::Center;

  friend bool operator==(const FrameText&, const FrameText&) = default;
};

struct FillCommand {
  ShapePath path;
  Paint paint;

  friend bool operator==(const FillCommand&, const FillCommand&) = default;
};
struct StrokeCommand {
  ShapePath path;
  Stroke stroke;

  friend bool operator==(const StrokeCommand&, const StrokeCommand&) = default;
};
struct TextCommand {
  FrameText text;

  friend bool operator==(const TextCommand&, const TextCommand&) = default;
};
using FrameCommand = std::variant<FillCommand, StrokeCommand, TextCommand>;

// A recorded drawing. `cache_id` is 0 for a one-off frame and the ShapeCache's id otherwise; `revision`
// grows each time that cache rebuilds, so a painter may keep a raster per (id, revision). Copies share
// the commands, which no one changes once recorded: a cached drawing handed to a painter at every frame
// costs no copy of its paths, and two that share their commands are equal without comparing them.
class Geometry {
 public:
  Size size;
  std::uint64_t cache_id = 0;
  std::uint64_t revision = 0;

  const std::vector<FrameCommand>& commands() const { return commands_ ? *commands_ : no_commands(); }

  friend bool operator==(const Geometry& a, const Geometry& b) {
    return a.size == b.size && a.cache_id == b.cache_id && a.revision == b.revision &&
           (a.commands_ == b.commands_ || a.commands() == b.commands());
  }

 private:
  friend class DrawFrame;
  static const std::vector<FrameCommand>& no_commands() {
    static const std::vector<FrameCommand> none;
    return none;
  }
  // Adds a command; the commands are copied first while another geometry shares them.
  void add(FrameCommand command) {
    if (!commands_) {
      commands_ = std::make_shared<std::vector<FrameCommand>>();
    } else if (commands_.use_count() > 1) {
      commands_ = std::make_shared<std::vector<FrameCommand>>(*commands_);
    }
    commands_->push_back(std::move(command));
  }

  std::shared_ptr<std::vector<FrameCommand>> commands_;
};

class DrawFrame {
 public:
  explicit DrawFrame(Size size) { geometry_.size = size; }

  Size size() const { return geometry_.size; }
  Point center() const { return {geometry_.size.width * 0.5f, geometry_.size.height * 0.5f}; }

  void fill(const ShapePath& path, const Paint& paint) { geometry_.add(FillCommand{path, paint}); }
  void stroke(const ShapePath& path, const Stroke& stroke) { geometry_.add(StrokeCommand{path, stroke}); }
  void fill_text(const FrameText& text) { geometry_.add(TextCommand{text}); }

  const Geometry& geometry() const { return geometry_; }
  Geometry take_geometry() { return std::move(geometry_); }

 private:
  Geometry geometry_;
};

}  // namespace toolkit
