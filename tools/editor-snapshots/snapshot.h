#pragma once
// One review image: a name (the PNG's file name), a logical size and what to draw.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/paint/painter.h"

namespace snapshots {

struct Snapshot {
  std::string name;
  toolkit::Size size;
  toolkit::Color background;
  std::function<void(toolkit::Painter&)> draw;
};

// The canvas primitives: quads, borders, gradients, shadows, clips, strokes, a cached face and text.
std::vector<Snapshot> canvas_snapshots();
// The widget library's theme: palette, composite looks, style closures and drawing helpers.
std::vector<Snapshot> theme_snapshots();
// The controls: knob, sliders, segmented control and toggles in every look.
std::vector<Snapshot> controls_snapshots();
// The toolkit's built-in widgets in each of their states.
std::vector<Snapshot> builtin_widget_snapshots();
// The keyboard strip: zone bar, keyboard in both looks and the scope, at two widths.
std::vector<Snapshot> keyboard_strip_snapshots();
// The display-only plots of the effect and organ panels, at two sizes, typical and extreme.
std::vector<Snapshot> display_snapshots();
// The displays with draggable point handles, idle, hovered and dragged, at two sizes.
std::vector<Snapshot> handle_display_snapshots();
// The delay taps, the reverb tail and the XY pad, idle, hovered and dragged, at two sizes.
std::vector<Snapshot> tap_tail_pad_snapshots();
// The effects page's panels, one per effect and in modulated and synced scenes, and the modulation strip.
std::vector<Snapshot> effect_panel_snapshots();
// The whole editor window over a fresh instrument: both sizes, and a scene with notes playing.
std::vector<Snapshot> editor_snapshots();
// The organ page of both models at both window sizes: fresh (vibrato off), vibrato on, every warning.
std::vector<Snapshot> organ_page_snapshots();
// The whole editor on its effects page: each effect selected, a reorder drag, a notice in the strip.
std::vector<Snapshot> fx_page_snapshots();

}  // namespace snapshots
