#pragma once

// ZoneBar: the thin strip above the on-screen keyboard, aligned key for key with it, that names the
// keyboard's zones with their note ranges, optional underlines and detail texts. Display only: no state,
// no input, no messages. Window thread.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar_draw.h"
#include "toolkit/paint/call_cache.h"
#include "toolkit/runtime/operation.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

template <class Msg>
class ZoneBar final : public toolkit::Widget<Msg> {
 public:
  static constexpr float default_height = 24.0f;

  // The bar's range: the two notes in either order.
  ZoneBar(std::uint8_t a, std::uint8_t b) : low_(std::min(a, b)), high_(std::max(a, b)) {}

  // Appends a zone; zones draw in order.
  ZoneBar zone(Zone zone) && {
    zones_.push_back(std::move(zone));
    return std::move(*this);
  }
  ZoneBar height(float height) && {
    height_ = height;
    return std::move(*this);
  }

  const std::vector<Zone>& zones() const { return zones_; }

  toolkit::SizeRules size_rule() const override {
    return {toolkit::LengthRule::fill(), toolkit::LengthRule::fixed(height_)};
  }
  // The whole width offered (the least under an unbounded maximum), the height clamped into the limits.
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    const float width = limits.width_bounded() ? limits.max.width : limits.min.width;
    return {{0.0f, 0.0f, width, std::clamp(height_, limits.min.height, std::max(limits.min.height, limits.max.height))},
            {}};
  }
  void draw(toolkit::StateTree&, toolkit::Painter& painter, const toolkit::DrawContext&,
            const toolkit::LayoutBox& box, const toolkit::Cursor&) const override {
    // The zones are inputs: only the bounds can change while the widget lives.
    drawn_.draw(painter, box.bounds, [&](toolkit::Painter& recording) {
      draw_zone_bar(recording, keyboard_geometry(low_, high_, box.bounds), zones_);
    });
  }
  // For descriptions: per zone its label, range text and detail text, in zone order.
  void run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box, toolkit::Operation& operation) override {
    toolkit::WidgetFacts facts;
    facts.kind = "ZoneBar";
    facts.bounds = box.bounds;
    facts.rules = size_rule();
    for (const Zone& zone : zones_) {
      facts.texts.emplace_back(zone.label);
      facts.texts.push_back(zone_range_text(zone));
      if (zone.detail) facts.texts.push_back(*zone.detail);
    }
    operation.leaf(facts);
  }

 private:
  std::vector<Zone> zones_;
  float height_ = default_height;
  std::uint8_t low_;
  std::uint8_t high_;
  mutable toolkit::CallCache<toolkit::Rect> drawn_;
};

}  // namespace ambrisk
