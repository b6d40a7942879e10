#pragma once

// ScopeView: the header's small oscilloscope. Every draw takes a fresh snapshot of the shared scope
// buffer and draws it as a min/max trace over a centre line in an inset panel; nothing is cached. No
// state, no input. A missing buffer shows silence. Window thread.

#include <memory>
#include <utility>

#include "ambrisk/widgets/looks/palette.h"
#include "drevolt/osc_buffer/osc_buffer.h"
#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/operation.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

void draw_scope(toolkit::Painter& painter, const toolkit::Rect& bounds, const drevolt::OscBuffer* scope, Color color);

template <class Msg>
class ScopeView final : public toolkit::Widget<Msg> {
 public:
  ScopeView(toolkit::LengthRule width, toolkit::LengthRule height, std::shared_ptr<const drevolt::OscBuffer> scope,
            Color color)
      : width_(width), height_(height), scope_(std::move(scope)), color_(color) {}

  toolkit::SizeRules size_rule() const override { return {width_, height_}; }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    const toolkit::Size size = toolkit::resolve_size(size_rule(), limits, {0.0f, 0.0f});
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(toolkit::StateTree&, toolkit::Painter& painter, const toolkit::DrawContext&,
            const toolkit::LayoutBox& box, const toolkit::Cursor&) const override {
    draw_scope(painter, box.bounds, scope_.get(), color_);
  }
  void run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box, toolkit::Operation& operation) override {
    toolkit::WidgetFacts facts;
    facts.kind = "ScopeView";
    facts.bounds = box.bounds;
    facts.rules = size_rule();
    facts.colors = {color_};
    operation.leaf(facts);
  }

 private:
  toolkit::LengthRule width_;
  toolkit::LengthRule height_;
  std::shared_ptr<const drevolt::OscBuffer> scope_;
  Color color_;
};

}  // namespace ambrisk
