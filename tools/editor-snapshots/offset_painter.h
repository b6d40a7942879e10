#pragma once
// A painter that draws into another one moved by an offset: one widget gallery cell, laid out as its own
// little window at (0, 0), lands at its place in the review image.
#include "toolkit/paint/painter.h"

namespace snapshots {

class OffsetPainter final : public toolkit::Painter {
 public:
  OffsetPainter(toolkit::Painter& target, toolkit::Point offset) : target_(target), offset_(offset) {}

  void fill_quad(const toolkit::Quad& quad, const toolkit::Background& background) override {
    toolkit::Quad moved = quad;
    moved.bounds = moved_rect(quad.bounds);
    target_.fill_quad(moved, background);
  }
  void draw_text(const toolkit::TextRecord& text) override {
    toolkit::TextRecord moved = text;
    moved.position = {text.position.x + offset_.x, text.position.y + offset_.y};
    if (text.clip) moved.clip = moved_rect(*text.clip);
    target_.draw_text(moved);
  }
  void draw_geometry(const toolkit::Geometry& geometry, toolkit::Point origin) override {
    target_.draw_geometry(geometry, {origin.x + offset_.x, origin.y + offset_.y});
  }
  void push_clip(const toolkit::Rect& bounds) override { target_.push_clip(moved_rect(bounds)); }
  void pop_clip() override { target_.pop_clip(); }
  const toolkit::TextMeasure& text_measure() const override { return target_.text_measure(); }

 private:
  toolkit::Rect moved_rect(const toolkit::Rect& r) const { return r.translated(offset_.x, offset_.y); }

  toolkit::Painter& target_;
  toolkit::Point offset_;
};

}  // namespace snapshots
