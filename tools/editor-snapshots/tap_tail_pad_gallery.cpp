// The delay taps, the reverb tail and the XY pad, each idle, hovered and dragged at two sizes, and the
// delay taps under tempo sync, for review by eye. The hover and the drag are put into the widget's
// state directly: the picture depends on nothing else.
#include <functional>
#include <string>
#include <vector>

#include "ambrisk/widgets/delay_taps/delay_taps.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/reverb_echo/reverb_echo.h"
#include "ambrisk/widgets/xy_pad/xy_pad.h"
#include "drevolt/params/fx/delay_params.h"
#include "drevolt/params/fx/reverb_params.h"
#include "tools/editor-snapshots/snapshot.h"
#include "tools/editor-snapshots/widget_gallery.h"

namespace snapshots {
namespace {

using namespace ambrisk;
using toolkit::Painter;
using toolkit::Rect;

const toolkit::Size kDisplaySizes[] = {{240.0f, 120.0f}, {480.0f, 240.0f}};
const toolkit::Size kPadSizes[] = {{120.0f, 120.0f}, {240.0f, 240.0f}};

// Draws the widget with its state as `prepare` leaves it, within the whole image: the pad's tooltip
// may stand outside the pad.
template <class State>
void draw_widget(const toolkit::Widget<ParamEdit>& widget, Painter& painter, const Rect& bounds,
                 const std::function<void(State&)>& prepare) {
  const Rect image{0.0f, 0.0f, bounds.right() + kMargin, bounds.bottom() + kMargin};
  snapshots::draw_widget<State>(widget, painter, bounds, image, prepare);
}

drevolt::DelayParams& delay_params() {
  static drevolt::DelayParams delay{drevolt::FxSettings{}};
  return delay;
}

drevolt::ReverbParams& reverb_params() {
  static drevolt::ReverbParams reverb{drevolt::FxSettings{}};
  return reverb;
}

struct DelayScene {
  float time_s, feedback, low_cut_hz, high_cut_hz;
};

DelayTaps delay_taps(const DelayScene& scene, bool synced) {
  drevolt::DelayParams& p = delay_params();
  p.time.set_plain(scene.time_s);
  p.fb.set_plain(scene.feedback);
  p.lcut.set_plain(scene.low_cut_hz);
  p.hcut.set_plain(scene.high_cut_hz);
  DelayTaps taps;
  if (!synced) taps.echo_params = DelayEchoParams{&p.time, &p.fb};
  taps.loop_filter_params = DelayLoopFilterParams{&p.lcut, &p.hcut};
  taps.color = ACCENT;
  taps.delay_time = scene.time_s;
  taps.feedback = scene.feedback;
  return taps;
}

// Idle: a typical echo; hovered: the echo point over a long, bright train; dragged: the high cut of a
// narrow loop, its echoes turning blue.
void draw_delay(Painter& painter, const Rect& bounds, Look look) {
  const DelayScene scenes[] = {{0.35f, 0.6f, 150.0f, 6000.0f}, {0.12f, 0.9f, 20.0f, 20000.0f},
                               {0.25f, 0.75f, 400.0f, 2500.0f}};
  const DelayTaps taps = delay_taps(scenes[static_cast<int>(look)], false);
  draw_widget<DelayTapsState>(taps, painter, bounds, [look](DelayTapsState& s) {
    if (look == Look::Hovered) {
      s.handles.hovered = true;
      s.handles.hovered_index = 0;
    }
    if (look == Look::Dragged) {
      s.handles.dragged = 2;
      s.dragged = DelayTapHandle::HighCut;
    }
  });
}

void draw_delay_synced(Painter& painter, const Rect& bounds) {
  const DelayTaps taps = delay_taps({0.5f, 0.7f, 80.0f, 9000.0f}, true);
  draw_widget<DelayTapsState>(taps, painter, bounds, [](DelayTapsState&) {});
}

struct ReverbScene {
  float size, damping, width, predelay_s;
  drevolt::ReverbType type;
};

// Idle: a small room; hovered: a large hall behind 0.1 s; dragged: a narrow plate at the longest
// pre-delay.
void draw_reverb(Painter& painter, const Rect& bounds, Look look) {
  const ReverbScene scenes[] = {{0.45f, 0.4f, 1.0f, 0.02f, drevolt::ReverbType::Room},
                                {0.85f, 0.2f, 0.8f, 0.1f, drevolt::ReverbType::Hall},
                                {0.6f, 0.5f, 0.3f, 0.25f, drevolt::ReverbType::Plate}};
  const ReverbScene& scene = scenes[static_cast<int>(look)];
  ReverbEcho echo;
  echo.predelay_param = &reverb_params().pre;
  echo.color = ACCENT;
  echo.right_color = ACCENT_CYAN;
  echo.size = scene.size;
  echo.damping = scene.damping;
  echo.stereo_width = scene.width;
  echo.predelay = scene.predelay_s;
  echo.reverb_type = scene.type;
  draw_widget<ReverbEchoState>(echo, painter, bounds, [look](ReverbEchoState& s) {
    s.handles.hovered = look == Look::Hovered;
    if (look == Look::Dragged) s.handles.dragged = 0;
  });
}

// Idle: mid pad; hovered: the time modulated away from its own value; dragged: near the top-right
// corner, the tooltip flipped left and below.
void draw_pad(Painter& painter, const Rect& bounds, Look look) {
  drevolt::DelayParams& p = delay_params();
  const XyValues values[] = {{0.3f, 0.6f}, {0.45f, 0.35f}, {0.92f, 0.95f}};
  const XyValues& v = values[static_cast<int>(look)];
  p.time.set_normalized(v.x);
  p.fb.set_normalized(v.y);
  XyPad pad(p.time, p.fb, "Time", "Feedback");
  pad.mix_param = &p.mix;
  pad.color = ACCENT_BLUE;
  if (look == Look::Hovered) pad.x_modulated = v.x + 0.2f;
  draw_widget<XyPadState>(pad, painter, bounds, [look](XyPadState& s) {
    s.hovered = look != Look::Idle;
    s.dragging = look == Look::Dragged;
  });
}

std::vector<WidgetDisplay> displays() {
  std::vector<WidgetDisplay> all;
  for (const auto& [look, name] : kLooks) {
    all.push_back({std::string("delay-taps-") + name, [look](Painter& p, const Rect& r) { draw_delay(p, r, look); },
                   kDisplaySizes});
    all.push_back({std::string("reverb-echo-") + name, [look](Painter& p, const Rect& r) { draw_reverb(p, r, look); },
                   kDisplaySizes});
    all.push_back(
        {std::string("xy-pad-") + name, [look](Painter& p, const Rect& r) { draw_pad(p, r, look); }, kPadSizes});
  }
  all.push_back({"delay-taps-synced", draw_delay_synced, kDisplaySizes});
  return all;
}

}  // namespace

std::vector<Snapshot> tap_tail_pad_snapshots() { return widget_snapshots(displays()); }

}  // namespace snapshots
