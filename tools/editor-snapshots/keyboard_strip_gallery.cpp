// The keyboard strip gallery: the zone bar over both models' zones, the keyboard in both looks with
// held, pressed and hovered keys and letters, and the scope with silence, a tone and a clipped signal,
// each image at one strip width.
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/keyboard/keyboard.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/scope/scope.h"
#include "toolkit/runtime/element.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {
namespace {

using namespace ambrisk;
using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;

// Paints the zone bar, the keyboard and the scope straight into the painter at places worked out
// by hand, with no runtime or layout pass. An image stacks a compact row, a continental row and a
// row of scopes at fixed heights, and only the widths follow the strip width. Widgets are drawn
// through a state tree, either a fresh one or one whose state keyboard_row has filled in first.
// NoMessage stands in for the widgets' message type, as these pictures send none.
struct NoMessage {};

// Larger than any image here, the biggest being 900 by 420, so it covers every caption.
const Rect kEverywhere{0, 0, 4000, 4000};
constexpr float kMargin = 20.0f;

void caption(Painter& p, const std::string& text, float x, float y) {
  draw_label_text(p, caption_text(text), geist_mono(toolkit::FontWeight::Medium), toolkit::HorizontalAlignment::Left,
                  TEXT_DIM, CAPTION_TEXT_SIZE, x, y, kEverywhere);
}

// Takes the caller's state tree, so state set beforehand shows in the picture. Without a cursor
// the pointer counts as unavailable and nothing is hovered.
template <class W>
void draw_widget(const W& widget, toolkit::StateTree& node, Painter& p, const Rect& bounds,
                 std::optional<Point> cursor = std::nullopt) {
  widget.draw(node, p, {}, {bounds, {}}, cursor ? toolkit::Cursor::at(*cursor) : toolkit::Cursor::unavailable());
}

template <class W>
void draw_widget(const W& widget, Painter& p, const Rect& bounds) {
  toolkit::StateTree node = toolkit::make_state_tree(widget);
  draw_widget(widget, node, p, bounds);
}

// The zones meet without a gap or an overlap: the bass stops at 47 and the treble starts at 48,
// inside the bar's range of 36 to 96.
ZoneBar<NoMessage> compact_zones() {
  Zone bass(36, 47, "Manual bass");
  bass.color = ACCENT;
  Zone treble(48, 96, "Treble");
  treble.detail = "Bass section on the lowest octave";
  return ZoneBar<NoMessage>(36, 96).zone(bass).zone(treble);
}

ZoneBar<NoMessage> continental_zones() {
  Zone manual(36, 96, "Manual");
  manual.detail = "CC 11 is the swell pedal";
  manual.flag = true;
  return ZoneBar<NoMessage>(36, 96).zone(manual);
}

std::vector<KeyLabel> letters() {
  const char32_t row[] = {U'a', U'w', U's', U'e', U'd', U'f', U't', U'g', U'y', U'h', U'u', U'j', U'k'};
  std::vector<KeyLabel> labels;
  // The letters go up by semitones from note 60, so 'a' is 60, 'w' is 61 and 'k' is 72. The count
  // of 13 must match the length of the row.
  for (int i = 0; i < 13; ++i) labels.push_back({static_cast<std::uint8_t>(60 + i), row[i]});
  return labels;
}

// Held 48, 52, 55 and 61 (a chord and a black key), pressed 67, hovered over 70 (a black key) or the
// white key 74.
void keyboard_row(Painter& p, const ZoneBar<NoMessage>& bar, bool reverse, float width, float y) {
  HeldNoteFlags held{};
  for (int note : {48, 52, 55, 61}) held[static_cast<std::size_t>(note)] = true;
  const OnScreenKeyboard<NoMessage> keyboard =
      OnScreenKeyboard<NoMessage>(held, 36, 96).labels(letters()).reverse_keys(reverse);
  const Rect bar_bounds{kMargin, y, width, 24.0f};
  // The keys begin where the 24-high bar ends. A row is 88 high in all, so the one at 26 ends at
  // 114, above the next caption at 134.
  const Rect key_bounds{kMargin, y + 24.0f, width, 64.0f};
  draw_widget(bar, p, bar_bounds);
  // The tree is made here and not by the shorter draw_widget, because the pressed key has to be in
  // the state before the drawing starts.
  toolkit::StateTree node = toolkit::make_state_tree(keyboard);
  KeyboardState& state = node.state_as<KeyboardState>();
  state.pressed = true;
  state.pressed_note = 67;
  // The range and bounds must equal those the keyboard is drawn with, or the cursor would land on
  // a different key.
  const KeyboardGeometry geometry = keyboard_geometry(36, 96, key_bounds);
  const Rect hovered = key_rect(geometry, reverse ? 74 : 70);
  // The hover follows from the cursor's position alone: the middle of the key, 10 below its top
  // edge.
  draw_widget(keyboard, node, p, key_bounds, Point{hovered.x + 0.5f * hovered.width, hovered.y + 10.0f});
}

std::shared_ptr<drevolt::OscBuffer> scope_signal(float amplitude) {
  auto buffer = std::make_shared<drevolt::OscBuffer>();
  // 4096 samples at 48000 a second last about 85 ms, which holds nearly 19 periods of the 220 Hz
  // tone.
  for (int i = 0; i < 4096; ++i) {
    const float t = static_cast<float>(i) / 48000.0f;
    const float phase = 2.0f * std::numbers::pi_v<float> * 220.0f * t;
    // The two sines together peak at about 0.92, so an amplitude of 0.6 reaches 0.55, while 1.6
    // reaches 1.47 and goes past 1.
    buffer->push(amplitude * (std::sin(phase) + 0.3f * std::sin(3.0f * phase)));
  }
  return buffer;
}

void scope_row(Painter& p, float width, float y) {
  struct Signal {
    const char* name;
    float amplitude;
  };
  const Signal signals[] = {{"silence", 0.0f}, {"tone", 0.6f}, {"clipped", 1.6f}};
  // Three columns with four margins around them: width 900 gives 273 after rounding down, and 560
  // gives 160, still wider than the small scope's 112.
  const float wide = std::floor((width - 4.0f * kMargin) / 3.0f);
  float x = kMargin;
  for (const Signal& signal : signals) {
    caption(p, signal.name, x, y);
    const std::shared_ptr<drevolt::OscBuffer> buffer = scope_signal(signal.amplitude);
    // The small scope ends 46 below y and the large one runs from 56 to 120, so with y at 264 the
    // row ends at 384, inside the image height of 420.
    for (Rect bounds : {Rect{x, y + 14.0f, 112.0f, 32.0f}, Rect{x, y + 56.0f, wide, 64.0f}}) {
      const ScopeView<NoMessage> scope(toolkit::LengthRule::fixed(bounds.width),
                                       toolkit::LengthRule::fixed(bounds.height), buffer, ACCENT);
      draw_widget(scope, p, bounds);
    }
    x += wide + kMargin;
  }
}

Snapshot strip_snapshot(float width) {
  // One margin comes off each side: 900 leaves 860 for the keyboard, 560 leaves 520.
  const float strip = width - 2.0f * kMargin;
  return {"keyboard-strip-" + std::to_string(static_cast<int>(width)), {width, 420.0f}, SURFACE_DEEPEST,
          [strip, width](Painter& p) {
            caption(p, "compact: zones, normal keys (held c3 e3 g3 c#4, pressed g4, hover a#4)", kMargin, 14.0f);
            keyboard_row(p, compact_zones(), false, strip, 26.0f);
            caption(p, "continental: zone, reverse keys (same notes, hover d5)", kMargin, 134.0f);
            keyboard_row(p, continental_zones(), true, strip, 146.0f);
            scope_row(p, width, 264.0f);
          }};
}

}  // namespace

std::vector<Snapshot> keyboard_strip_snapshots() { return {strip_snapshot(900.0f), strip_snapshot(560.0f)}; }

}  // namespace snapshots
