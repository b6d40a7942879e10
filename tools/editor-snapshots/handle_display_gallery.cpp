// The displays with draggable point handles (EQ curve, filter response, rotary view), each idle,
// hovered and dragged, at 240 × 120 and 480 × 240, for review by eye. The hover and the drag are put
// into the widget's state directly: the picture depends on nothing else.
#include <vector>

#include "ambrisk/widgets/eq_curve/eq_curve.h"
#include "ambrisk/widgets/eq_curve/filter_response_view.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/rotary/rotary_view.h"
#include "drevolt/params/fx/eq_params.h"
#include "drevolt/params/fx/filter_params.h"
#include "drevolt/params/fx/rotary_params.h"
#include "tools/editor-snapshots/snapshot.h"
#include "tools/editor-snapshots/widget_gallery.h"

namespace snapshots {
namespace {

using namespace ambrisk;
using toolkit::Painter;
using toolkit::Rect;

// Draws the widgets directly, with no runtime or pointer events. displays() pairs each look in
// kLooks with a draw function per widget, and widget_snapshots turns that list into images at the
// sizes given here. A draw function builds its widget over parameters that live in function-local
// statics, then passes draw_widget a callback that puts the hover or drag into the widget's state
// through show(). The filter and rotary pictures also take their values from a table indexed by
// the look, so a new look needs a new row in both.
const toolkit::Size kSizes[] = {{240.0f, 120.0f}, {480.0f, 240.0f}};

// An idle look changes nothing, so the index passed with it is ignored. A hover needs both the
// flag and the index, while a drag needs only its index and leaves the hover flag as it was.
void show(PointHandleState& handles, Look look, std::size_t index) {
  if (look == Look::Hovered) {
    handles.hovered = true;
    handles.hovered_index = index;
  }
  if (look == Look::Dragged) handles.dragged = index;
}

// Draws the widget with its state as `prepare` leaves it, its own bounds its viewport.
template <class State>
void draw_widget(const toolkit::Widget<ParamEdit>& widget, Painter& painter, const Rect& bounds,
                 const std::function<void(State&)>& prepare) {
  // The qualifier is needed: the four-argument overload in the unnamed namespace hides the
  // five-argument one that does the drawing.
  snapshots::draw_widget<State>(widget, painter, bounds, bounds, prepare);
}

drevolt::EqParams& eq_params() {
  // One object serves every EQ picture. Each call writes the same nine values again, so no picture
  // depends on those drawn before it.
  static drevolt::EqParams eq{drevolt::FxSettings{}};
  eq.lcut.set_plain(60.0f);
  eq.lfreq.set_plain(120.0f);
  eq.lgain.set_plain(4.0f);
  eq.mfreq.set_plain(1200.0f);
  eq.mgain.set_plain(-7.0f);
  eq.mq.set_plain(1.4f);
  eq.hfreq.set_plain(6000.0f);
  eq.hgain.set_plain(3.5f);
  eq.hcut.set_plain(20000.0f);
  return eq;
}

// Nothing here sets these parameters; the cutoff, resonance and mode of each picture come from the
// table in draw_filter.
drevolt::FilterParams& filter_params() {
  static drevolt::FilterParams filter{drevolt::FxSettings{}};
  return filter;
}

drevolt::RotaryParams& rotary_params() {
  static drevolt::RotaryParams rotary{drevolt::FxSettings{}};
  return rotary;
}

void draw_eq(Painter& painter, const Rect& bounds, Look look) {
  EqCurve curve(eq_params());
  curve.colour = ACCENT_BLUE;
  draw_widget<EqCurveState>(curve, painter, bounds,
                            [look](EqCurveState& s) { show(s.handles, look, look == Look::Dragged ? 1 : 2); });
}

// Idle: a gentle low-pass; hovered: resonance 0.99, its handle kept at the widget's top; dragged: a
// notch, its handle kept at the bottom.
void draw_filter(Painter& painter, const Rect& bounds, Look look) {
  drevolt::FilterParams& params = filter_params();
  const FilterCurve curves[] = {{1200.0f, 0.35f, drevolt::FxFilterMode::Lowpass},
                                {900.0f, 0.99f, drevolt::FxFilterMode::Lowpass},
                                {2500.0f, 0.4f, drevolt::FxFilterMode::Notch}};
  // The look's number picks the row, so the rows must follow the enumerators: idle at 0, hovered
  // at 1, dragged at 2.
  FilterResponseView view(&params.cutoff, params.res, curves[static_cast<int>(look)]);
  view.colour = ACCENT;
  draw_widget<FilterResponseState>(view, painter, bounds, [look](FilterResponseState& s) { show(s.handles, look, 0); });
}

void draw_rotary(Painter& painter, const Rect& bounds, Look look) {
  drevolt::RotaryParams& params = rotary_params();
  // Rows in the same order as the looks: the hovered picture, for example, uses {1.6, 40}.
  const RotaryPlacement placements[] = {{1.0f, 90.0f}, {1.6f, 40.0f}, {0.5f, 150.0f}};
  RotaryView view(&params.dist, params.spread, placements[static_cast<int>(look)]);
  view.colour = ACCENT_TEAL;
  // Fixed phases keep the rotors at the same angles in every run.
  view.phases = RotorPhases{0.1f, 0.6f};
  draw_widget<RotaryViewState>(view, painter, bounds,
                               [look](RotaryViewState& s) { show(s.handles, look, look == Look::Dragged ? 0 : 1); });
}

void draw_rotary_display_only(Painter& painter, const Rect& bounds) {
  // A null pointer takes the place of the distance parameter that draw_rotary passes, and the
  // empty callback leaves the handle state as it was created.
  RotaryView view(nullptr, rotary_params().spread, {2.5f, 0.0f});
  view.colour = ACCENT_TEAL;
  draw_widget<RotaryViewState>(view, painter, bounds, [](RotaryViewState&) {});
}

std::vector<WidgetDisplay> displays() {
  std::vector<WidgetDisplay> all;
  // Each look adds three displays and its name ends theirs, as in "eq-curve-" plus the look's
  // name. The lambdas copy `look` because they run long after this loop has ended.
  for (const auto& [look, name] : kLooks) {
    all.push_back(
        {std::string("eq-curve-") + name, [look](Painter& p, const Rect& r) { draw_eq(p, r, look); }, kSizes});
    all.push_back({std::string("filter-response-") + name,
                   [look](Painter& p, const Rect& r) { draw_filter(p, r, look); }, kSizes});
    all.push_back(
        {std::string("rotary-view-") + name, [look](Painter& p, const Rect& r) { draw_rotary(p, r, look); }, kSizes});
  }
  all.push_back({"rotary-view-display-only", draw_rotary_display_only, kSizes});
  return all;
}

}  // namespace

std::vector<Snapshot> handle_display_snapshots() { return widget_snapshots(displays()); }

}  // namespace snapshots
