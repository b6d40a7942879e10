// ReverbEcho::draw: time grid, centre line, the tail's mirrored bars, channel letters, the pre-delay
// marker and its handle.
#include <cmath>
#include <cstdio>

#include "ambrisk/widgets/curves/handle_dot.h"
#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/plot_text.h"
#include "ambrisk/widgets/reverb_echo/reverb_echo.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Rect;

constexpr float kGridShares[] = {0.25f, 0.5f, 0.75f};
constexpr float kAxisSeconds = 2.0f;
constexpr float kBarHeadroom = 6.0f;  // kept free above and below the bars
constexpr float kBarAlpha = 0.85f;

void draw_time_grid(Painter& painter, const Rect& plot, const Rect& clip) {
  for (float share : kGridShares) {
    const float x = plot.x + share * plot.width;
    vline(painter, SURFACE_CARD, x, plot.y, plot.height);
    char label[16];
    std::snprintf(label, sizeof label, "%.1f s", double(share * kAxisSeconds));
    draw_plot_text(painter, label, HorizontalAlignment::Center, TEXT_FAINT, x, plot.bottom() - 8.0f, clip);
  }
}

}  // namespace

void draw_reverb_tail(Painter& painter, const ReverbTailEnvelope& envelope, const Rect& plot, toolkit::Color left,
                      toolkit::Color right) {
  const float peak = tail_peak(envelope);
  const float mid = plot.y + plot.height / 2.0f;
  const float reach = plot.height / 2.0f - kBarHeadroom;
  const std::size_t columns = static_cast<std::size_t>(plot.width);
  const toolkit::Color left_bar = left.with_alpha(kBarAlpha);
  const toolkit::Color right_bar = right.with_alpha(kBarAlpha);
  for (std::size_t i = 0; i < columns; ++i) {
    const TailPeak& bin = envelope[tail_bin(i, columns)];
    const float x = plot.x + static_cast<float>(i);
    const float up = tail_height(bin.left, peak) * reach;
    const float down = tail_height(bin.right, peak) * reach;
    if (up > 0.5f) fill_rect(painter, {x, mid - up, 1.0f, up}, left_bar);
    if (down > 0.5f) fill_rect(painter, {x, mid, 1.0f, down}, right_bar);
  }
}

void ReverbEcho::draw(toolkit::StateTree& node, Painter& painter, const toolkit::DrawContext&,
                      const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  ReverbEchoState& state = node.state_as<ReverbEchoState>();
  const PointHandleState& handles = state.handles;
  const bool active = handles.dragged.has_value() || handles.hovered;
  // The settings are inputs, and the tail's cache gives one envelope for them while the widget
  // lives: only the bounds and the handle's look can change.
  drawn_.draw(painter, DrawnWith{box.bounds, active},
              [&](Painter& recording) { draw_picture(recording, state, box.bounds, active); });
}

void ReverbEcho::draw_picture(Painter& painter, ReverbEchoState& state, const Rect& bounds, bool active) const {
  const Rect plot = response_plot_area(bounds);
  const float mid = plot.y + plot.height / 2.0f;
  inset_panel(painter, bounds);
  draw_time_grid(painter, plot, bounds);
  hline(painter, SURFACE_RAISED, plot.x, mid, plot.width);
  draw_reverb_tail(painter, state.tail_cache.envelope(tail_settings()), plot, color, right_color);
  draw_plot_text(painter, "L", HorizontalAlignment::Right, color, plot.right() - 4.0f, plot.y + 8.0f, bounds);
  draw_plot_text(painter, "R", HorizontalAlignment::Right, right_color, plot.right() - 4.0f, plot.bottom() - 22.0f,
                 bounds);
  const float marker = marker_x(plot);
  vline(painter, TEXT_MUTED.with_alpha(0.5f), marker, plot.y, plot.height);
  if (predelay_param == nullptr) return;
  draw_handle_dot(painter, color, {marker, mid}, active);
}

}  // namespace ambrisk
