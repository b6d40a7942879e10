#pragma once

// ToneCurves: frequency responses in dB over a logarithmic 20 Hz..20 kHz axis, with a 0 dB line, grid
// lines at 100 Hz, 1 kHz and 10 kHz and a legend; the organ page's tone panels. Display only: no state,
// no messages, events ignored. Window thread.

#include <string_view>
#include <utility>
#include <vector>

#include "ambrisk/widgets/display_box.h"
#include "toolkit/paint/call_cache.h"
#include "toolkit/runtime/operation.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

// One curve: levels in dB at equal steps of the log axis, the first at 20 Hz, the last at 20 kHz.
struct ToneCurve {
  std::vector<float> levels_db;
  std::string_view name;  // static text, such as "C2"
  toolkit::Color color;
};

// Draws the curves over the bounds, in list order. A curve with fewer than two levels is skipped but
// keeps its legend row; a lone curve is tinted below.
void draw_tone_curves(toolkit::Painter& painter, const std::vector<ToneCurve>& curves, const toolkit::Rect& bounds);
// Facts: "ToneCurves", the curve names and the curve colours, in list order.
toolkit::WidgetFacts tone_curves_facts(const std::vector<ToneCurve>& curves, const toolkit::Rect& bounds,
                                       toolkit::SizeRules rules);

template <class Msg>
class ToneCurves final : public toolkit::Widget<Msg> {
 public:
  explicit ToneCurves(std::vector<ToneCurve> curves) : curves_(std::move(curves)) {}

  ToneCurves width(toolkit::LengthRule rule) && {
    rules_.width = rule;
    return std::move(*this);
  }
  ToneCurves height(toolkit::LengthRule rule) && {
    rules_.height = rule;
    return std::move(*this);
  }

  toolkit::SizeRules size_rule() const override { return rules_; }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    return display_box(rules_, limits);
  }
  void draw(toolkit::StateTree&, toolkit::Painter& painter, const toolkit::DrawContext&, const toolkit::LayoutBox& box,
            const toolkit::Cursor&) const override {
    // The curves are inputs: only the bounds can change while the widget lives.
    drawn_.draw(painter, box.bounds, [&](toolkit::Painter& recording) { draw_tone_curves(recording, curves_, box.bounds); });
  }
  void run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box, toolkit::Operation& operation) override {
    operation.leaf(tone_curves_facts(curves_, box.bounds, rules_));
  }

 private:
  std::vector<ToneCurve> curves_;
  toolkit::SizeRules rules_{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
  mutable toolkit::CallCache<toolkit::Rect> drawn_;
};

}  // namespace ambrisk
