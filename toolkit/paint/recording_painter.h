#pragma once

// RecordingPainter: a Painter that keeps every call as data, for tests and for describing a frame.
// Queries read the calls back; stroke points are given in window coordinates (the geometry's origin
// added).

#include <utility>
#include <variant>
#include <vector>

#include "toolkit/paint/painter.h"

namespace toolkit {

class RecordingPainter final : public Painter {
 public:
  struct QuadCall {
    Quad quad;
    Background background;
    friend bool operator==(const QuadCall&, const QuadCall&) = default;
  };
  struct TextCall {
    TextRecord text;
    friend bool operator==(const TextCall&, const TextCall&) = default;
  };
  struct GeometryCall {
    Geometry geometry;
    Point origin;
    friend bool operator==(const GeometryCall&, const GeometryCall&) = default;
  };
  struct PushClipCall {
    Rect bounds;
    friend bool operator==(const PushClipCall&, const PushClipCall&) = default;
  };
  struct PopClipCall {
    friend bool operator==(const PopClipCall&, const PopClipCall&) = default;
  };
  using Call = std::variant<QuadCall, TextCall, GeometryCall, PushClipCall, PopClipCall>;

  // The measure must outlive the painter.
  explicit RecordingPainter(const TextMeasure& measure) : measure_(measure) {}
  // Records into `storage`, emptied first: a frame recorded into the calls of one that is done with
  // reuses their memory.
  RecordingPainter(const TextMeasure& measure, std::vector<Call> storage) : measure_(measure), calls_(std::move(storage)) {
    calls_.clear();
  }

  void fill_quad(const Quad& quad, const Background& background) override;
  void draw_text(const TextRecord& text) override;
  void draw_geometry(const Geometry& geometry, Point origin) override;
  void push_clip(const Rect& bounds) override;
  void pop_clip() override;
  const TextMeasure& text_measure() const override { return measure_; }

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // The calls recorded so far; the painter is left empty.
  std::vector<Call> take_calls() { return std::exchange(calls_, {}); }
  // Issues every recorded call again, in order, on another painter.
  void replay(Painter& target) const { replay(calls_, target); }
  static void replay(const std::vector<Call>& calls, Painter& target);
  static void replay(const Call& call, Painter& target);

  // Quads whose background is exactly this solid colour, in call order.
  std::vector<Quad> quads_of(const Color& color) const;
  std::vector<QuadCall> quads() const;
  std::vector<TextRecord> texts() const;
  // Every point a stroke path passes through (move and line targets, arc end points), in window
  // coordinates, in call order; frame texts and fills are left out.
  std::vector<Point> stroke_points() const;
  std::vector<GeometryCall> geometries() const;

 private:
  const TextMeasure& measure_;
  std::vector<Call> calls_;
};

}  // namespace toolkit
