/*
 * Draws the EQ's response with its five handles and turns pointer events on them into parameter
 * edits. draw and handle_event derive the same plot area and handle positions from the current
 * parameter values, so a handle is hit where it shows. In handle_event, track_point_handles
 * reduces an event to an action on one handle index, which bands() maps to the parameters to
 * begin, set, reset or end. Hover and drag persist between events in the node's EqCurveState,
 * which draw reads for the highlight.
 */
#include "ambrisk/widgets/eq_curve/eq_curve.h"

#include <cmath>
#include <vector>

#include "ambrisk/widgets/curves/filter_responses.h"
#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/display_box.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/plot_text.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "ambrisk/widgets/param_edits/handle_edits.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;

constexpr float kSampleRate = 48000.0f;
constexpr float kGainSpanDb = 48.0f;  // +24 .. -24 dB
constexpr float kTintAlpha = 0.12f;
constexpr float kCurveWidth = 1.75f;
constexpr float kHandleRadius = 4.5f;
constexpr float kActiveHandleRadius = 6.0f;

struct GridLine {
  float frequency_hz;
  const char* label;
};
constexpr GridLine kGridLines[] = {{100.0f, "100"}, {1000.0f, "1k"}, {10000.0f, "10k"}};

struct LevelLine {
  float fraction;
  const char* label;
};
// The fractions are what gain_y gives for these labels, 0.5 - 12 / 48 = 0.25 and 0.5 + 12 / 48 =
// 0.75, so they depend on kGainSpanDb.
constexpr LevelLine kLevelLines[] = {{0.25f, "+12"}, {0.75f, "-12"}};

float gain_y(float gain_db, const Rect& plot) {
  return plot.y + plot.height * drevolt::safe_clamp(0.5f - gain_db / kGainSpanDb, 0.0f, 1.0f);
}

// The inverse of gain_y inside the plot. A pointer dragged above or below it yields +24 or -24 dB
// and no more.
float gain_at_y(float y, const Rect& plot) {
  return (0.5f - drevolt::safe_clamp((y - plot.y) / plot.height, 0.0f, 1.0f)) * kGainSpanDb;
}

void draw_grid(Painter& painter, const Rect& plot, const Rect& bounds) {
  for (const GridLine& line : kGridLines) {
    const float x = frequency_x(line.frequency_hz, plot);
    vline(painter, SURFACE_CARD, x, plot.y, plot.height);
    draw_plot_text(painter, line.label, HorizontalAlignment::Center, TEXT_FAINT, x, plot.bottom() - 8.0f, bounds);
  }
  for (const LevelLine& line : kLevelLines) {
    const float y = plot.y + plot.height * line.fraction;
    hline(painter, SURFACE_CARD, plot.x, y, plot.width);
    draw_plot_text(painter, line.label, HorizontalAlignment::Left, TEXT_FAINT, plot.x + 4.0f, y - 7.0f, bounds);
  }
  hline(painter, SURFACE_RAISED, plot.x, plot.y + 0.5f * plot.height, plot.width);
}

// One point per pixel column, each column tinted between the curve and the 0 dB line.
void draw_curve(Painter& painter, const drevolt::EqBandSettings& settings, const Rect& plot, toolkit::Color colour) {
  const int columns = static_cast<int>(std::floor(plot.width));
  const float zero_y = plot.y + 0.5f * plot.height;
  const toolkit::Color tint = colour.with_alpha(kTintAlpha);
  std::vector<Point> points;
  // A negative width would make columns negative and the cast to size_t enormous, hence the floor
  // of 0; the loop then adds no points.
  points.reserve(static_cast<std::size_t>(std::max(columns, 0)));
  for (int i = 0; i < columns; ++i) {
    const float db = eq_response_db(settings, column_frequency(i, plot), kSampleRate);
    const Point p{plot.x + static_cast<float>(i), gain_y(db, plot)};
    // Columns within half a pixel of the 0 dB line get no tint.
    if (std::abs(p.y - zero_y) > 0.5f)
      fill_rect(painter, {p.x, std::min(p.y, zero_y), 1.0f, std::abs(p.y - zero_y)}, tint);
    points.push_back(p);
  }
  stroke_polyline(painter, std::move(points), colour, kCurveWidth);
}

std::array<Point, EQ_HANDLE_COUNT> handle_points(const std::array<EqHandle, EQ_HANDLE_COUNT>& handles,
                                                 const Rect& plot) {
  std::array<Point, EQ_HANDLE_COUNT> points;
  for (std::size_t i = 0; i < EQ_HANDLE_COUNT; ++i) points[i] = eq_handle_position(handles[i], plot);
  return points;
}

// A drag takes precedence: while one handle is dragged, passing over another doesn't highlight
// that one. Otherwise hovered_index counts only while hovered is set.
bool handle_highlighted(const PointHandleState& state, std::size_t index) {
  if (state.dragged) return *state.dragged == index;
  return state.hovered && state.hovered_index == index;
}

// Begin for the handle's frequency, then its gain.
void begin_band_drag(PointHandleState& state, ParamShell& shell, const EqCurve::Band& band) {
  std::vector<framework::ParameterRef> parameters{framework::ParameterRef(*band.frequency)};
  if (band.gain) parameters.emplace_back(*band.gain);
  begin_handle_gesture(state, shell, parameters);
}

// Drops the drag before the resets, so that they don't run inside a gesture that is still open.
void reset_band(PointHandleState& state, ParamShell& shell, const EqCurve::Band& band) {
  drop_handle_drag(state, shell);
  reset_float_param(shell, *band.frequency);
  if (band.gain) reset_float_param(shell, *band.gain);
}

// Sets the same parameters that begin_band_drag opened; for a cut the vertical motion is ignored.
void drag_band(const PointHandleState& state, ParamShell& shell, const EqCurve::Band& band, Point p, const Rect& plot) {
  set_dragged_plain(state, shell, *band.frequency, frequency_at_x(p.x, plot));
  if (band.gain) set_dragged_plain(state, shell, *band.gain, gain_at_y(p.y, plot));
}

}  // namespace

// Shelves and the peak are judged by gain alone, whatever their frequency. A cut counts as parked
// within 0.1% of either end of its normalized range, so one test serves both the low cut and the
// high cut.
bool eq_handle_active(const EqHandle& handle) {
  if (handle.gain) return std::abs(handle.gain->value()) > 0.01f;
  const float position = handle.frequency->normalize(handle.frequency->value());
  return position > 0.001f && position < 0.999f;
}

// The order fixes the index that handles(), the hit points and the actions share. The mid band's
// eq_.mq has no handle and reaches the curve only through settings().
std::array<EqCurve::Band, EQ_HANDLE_COUNT> EqCurve::bands() const {
  return {{{&eq_.lcut, nullptr},
           {&eq_.lfreq, &eq_.lgain},
           {&eq_.mfreq, &eq_.mgain},
           {&eq_.hfreq, &eq_.hgain},
           {&eq_.hcut, nullptr}}};
}

std::array<EqHandle, EQ_HANDLE_COUNT> EqCurve::handles() const {
  std::array<EqHandle, EQ_HANDLE_COUNT> all;
  const std::array<Band, EQ_HANDLE_COUNT> parameters = bands();
  for (std::size_t i = 0; i < EQ_HANDLE_COUNT; ++i) all[i] = {parameters[i].frequency, parameters[i].gain};
  return all;
}

// Filled by position, so the order has to match the fields of EqBandSettings.
drevolt::EqBandSettings EqCurve::settings() const {
  return {eq_.lcut.value(), eq_.lfreq.value(), eq_.lgain.value(), eq_.mfreq.value(), eq_.mgain.value(),
          eq_.mq.value(),   eq_.hfreq.value(), eq_.hgain.value(), eq_.hcut.value()};
}

toolkit::LayoutBox EqCurve::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                   const toolkit::SizeLimits& limits) {
  return display_box(rules, limits);
}

void EqCurve::draw(toolkit::StateTree& node, Painter& painter, const toolkit::DrawContext&,
                   const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  const PointHandleState& state = node.state_as<EqCurveState>().handles;
  const Rect plot = response_plot_area(box.bounds);
  inset_panel(painter, box.bounds);
  draw_grid(painter, plot, box.bounds);
  draw_curve(painter, settings(), plot, colour);
  const std::array<EqHandle, EQ_HANDLE_COUNT> all = handles();
  // The handles come last to lie over the curve. Each is placed from its own band and not from the
  // summed response, so it can sit off the curve where bands overlap.
  for (std::size_t i = 0; i < EQ_HANDLE_COUNT; ++i) {
    const float radius = handle_highlighted(state, i) ? kActiveHandleRadius : kHandleRadius;
    fill_circle(painter, eq_handle_active(all[i]) ? colour : TRACK, eq_handle_position(all[i], plot), radius);
  }
}

void EqCurve::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                           const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  PointHandleState& state = node.state_as<EqCurveState>().handles;
  const Rect plot = response_plot_area(box.bounds);
  const std::array<Point, EQ_HANDLE_COUNT> points = handle_points(handles(), plot);
  const std::optional<HandleAction> action = track_point_handles(state, event, cursor, box.bounds, points, shell.now());
  if (!action) return;
  shell.request_redraw();
  const Band band = bands()[action->index];
  switch (action->kind) {
    case HandleAction::Kind::PressHandle: begin_band_drag(state, shell, band); break;
    case HandleAction::Kind::DoubleClickHandle: reset_band(state, shell, band); break;
    case HandleAction::Kind::DragHandle: drag_band(state, shell, band, action->position, plot); break;
    case HandleAction::Kind::ReleaseHandle: end_handle_gesture(state, shell); break;
    // A hover change needs the redraw requested above but isn't captured, unlike presses, drags
    // and releases.
    case HandleAction::Kind::HoverChanged: return;
  }
  shell.capture();
}

// Goes by the hover and drag state kept in the node, not by the cursor passed in.
toolkit::CursorKind EqCurve::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox&,
                                         const toolkit::Cursor&) const {
  return point_handle_cursor(node.state_as<EqCurveState>().handles);
}

}  // namespace ambrisk
