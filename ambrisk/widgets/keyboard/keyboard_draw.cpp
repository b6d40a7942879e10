/*
 * Paints one frame of the keyboard from back to front. draw_keyboard gathers the geometry, look,
 * palette and state into a short-lived KeyDraw, then calls its methods note by note. Each key asks
 * key_rect for its place, so what is drawn agrees with what key_at finds under a pointer. Later
 * fills cover earlier ones, so the order of the passes, and of the fills within a key, is part of
 * the picture. Nothing is kept between calls.
 */
#include "ambrisk/widgets/keyboard/keyboard_draw.h"

#include <algorithm>

#include "ambrisk/widgets/keyboard/keyboard_look.h"
#include "ambrisk/widgets/keyboard/note_names.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

using toolkit::Color;
using toolkit::CornerRadii;
using toolkit::Painter;
using toolkit::Rect;

constexpr float kLabelMinHeight = 44.0f;
constexpr float kLabelMinWhiteWidth = 15.0f;
constexpr float kTopShadeHeight = 7.0f;

void fill(Painter& painter, const Rect& bounds, CornerRadii radii, const toolkit::Background& background) {
  painter.fill_quad(toolkit::Quad{bounds, toolkit::Border{Color::transparent(), 0.0f, radii}, {}}, background);
}

CornerRadii bottom_radii(float r) { return {0.0f, 0.0f, r, r}; }

// The drawing context for one draw_keyboard call. Apart from the hover and the label flag it holds
// only references, so it must not outlive the arguments of that call.
struct KeyDraw {
  Painter& painter;
  const KeyboardGeometry& geometry;
  const KeyboardLook& look;
  const KeyPalette& palette;
  const KeyboardState& state;
  std::optional<std::uint8_t> hovered;
  bool labels;

  bool lit(int note) const {
    // The held table has 128 entries while a note from the geometry can be as high as 255, so the
    // index is checked first; notes past the table count as not held.
    const bool held = note < static_cast<int>(look.held.size()) && look.held[static_cast<std::size_t>(note)];
    return held || (state.pressed && state.pressed_note == note);
  }
  bool is_hovered(int note) const { return hovered && *hovered == note; }
  const KeyLabel* label_of(int note) const {
    // The first match wins, so a second label for the same note is never shown on the key.
    for (const KeyLabel& label : look.labels) {
      if (label.note == note) return &label;
    }
    return nullptr;
  }

  void white_key(int note) const {
    const Rect key = key_rect(geometry, note);
    const float h = geometry.bounds.height;
    // Half a unit comes off each side, leaving a one-unit gap between neighbours where the well
    // shows through. The clamp keeps a key narrower than one unit from getting a negative width.
    const Rect inset{key.x + 0.5f, key.y, std::max(key.width - 1.0f, 0.0f), h};
    const bool on = lit(note);
    if (on) {
      // A lit key has no edge fill and its face runs to one unit above the bottom, against four
      // for an unlit key, so it looks pushed down.
      fill(painter, {inset.x, inset.y, inset.width, h - 1.0f}, bottom_radii(3.0f),
           key_gradient(scaled_rgb(look.accent, 0.78f), look.accent));
    } else {
      fill(painter, inset, bottom_radii(3.0f), palette.white_edge);
      const float raise = is_hovered(note) ? 0.05f : 0.0f;
      // The face stops four units short of the edge fill beneath it, which leaves a lip of the
      // edge colour along the bottom.
      fill(painter, {inset.x, inset.y, inset.width, h - 4.0f}, bottom_radii(1.0f),
           key_gradient(raised_rgb(palette.white_face_top, raise), raised_rgb(palette.white_face_bottom, raise)));
    }
    if (labels) white_label(note, key, on ? scaled_rgb(look.accent, 0.4f) : palette.white_label);
  }

  // An assigned character takes the place of the note name. Without one, only notes divisible by
  // 12 are named, so 60 shows "C4" and 62 shows nothing.
  void white_label(int note, const Rect& key, Color color) const {
    const float x = key.x + 0.5f * key.width;
    const float y = geometry.bounds.y + geometry.bounds.height - 11.2f;
    if (const KeyLabel* label = label_of(note)) {
      draw_key_label(painter, key_label_text(label->character), scaled_rgb(color, 0.7f), x, y);
    } else if (note % 12 == 0) {
      draw_key_label(painter, note_name_with_octave(static_cast<std::uint8_t>(note)), color, x, y);
    }
  }

  void black_key(int note) const {
    const Rect key = key_rect(geometry, note);
    const bool on = lit(note);
    const Color accent = look.accent;
    // The well colour reaches one unit past the key at the left, right and bottom, which separates
    // the black key from the white ones under it.
    fill(painter, {key.x - 1.0f, key.y, key.width + 2.0f, key.height + 1.0f}, bottom_radii(3.0f), SURFACE_WELL);
    fill(painter, key, bottom_radii(2.5f),
         on ? key_gradient(scaled_rgb(accent, 0.35f), scaled_rgb(accent, 0.5f))
            : key_gradient(palette.black_body_top, palette.black_body_bottom));
    // The side inset is 12 % of the width but at least 1.5: a key 20 wide gets 2.4, a key 10 wide
    // gets 1.5 instead of 1.2.
    const float inset = std::max(0.12f * key.width, 1.5f);
    const float face_height = std::max(key.height - (on ? 2.5f : 6.0f), 0.0f);
    // The hover raise reaches only the unlit gradient below; a lit key looks the same with or
    // without the pointer on it.
    const float raise = is_hovered(note) ? 0.06f : 0.0f;
    fill(painter, {key.x + inset, key.y, std::max(key.width - 2.0f * inset, 0.0f), face_height}, bottom_radii(2.0f),
         on ? key_gradient(scaled_rgb(accent, 0.75f), accent)
            : key_gradient(raised_rgb(palette.black_face_top, raise), raised_rgb(palette.black_face_bottom, raise)));
    const KeyLabel* label = labels ? label_of(note) : nullptr;
    if (label) {
      // The label hangs from the bottom of the face, so it moves with it: on a key 62 high the
      // face is 56 high and the label sits at 48.8, and when lit they become 59.5 and 52.3.
      draw_key_label(painter, key_label_text(label->character), on ? scaled_rgb(accent, 0.35f) : palette.black_label,
                     key.x + 0.5f * key.width, key.y + face_height - 7.2f);
    }
  }

  // Spans the labelled notes inside the visible range, whatever order the labels come in. It does
  // not depend on the labels flag, so the bar remains when the keys are too small for text.
  void letter_range_bar() const {
    std::optional<int> lowest;
    std::optional<int> highest;
    for (const KeyLabel& label : look.labels) {
      if (label.note < geometry.low || label.note > geometry.high) continue;
      // On the first label value_or yields the label's own note, so both ends start there and need
      // no sentinel value.
      lowest = std::min<int>(lowest.value_or(label.note), label.note);
      highest = std::max<int>(highest.value_or(label.note), label.note);
    }
    if (!lowest) return;
    const float left = key_rect(geometry, *lowest).x + 0.5f;
    const float right = key_rect(geometry, *highest).right() - 0.5f;
    fill(painter, {left, geometry.bounds.y, std::max(right - left, 0.0f), 2.0f}, {}, look.accent.with_alpha(0.8f));
  }
};

}  // namespace

std::string key_label_text(char32_t c) {
  // Surrogates and values past the Unicode range have no valid UTF-8 form, so they are replaced
  // before the length is chosen.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    // The lead byte takes the high bits and each following byte six more: U+00E9 gives C3 A9, and
    // in the next branch U+20AC gives E2 82 AC.
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

bool keyboard_shows_labels(const KeyboardGeometry& geometry) {
  return geometry.bounds.height >= kLabelMinHeight && geometry.white_width >= kLabelMinWhiteWidth;
}

void draw_keyboard(Painter& painter, const KeyboardGeometry& geometry, const KeyboardLook& look,
                   const KeyboardState& state, std::optional<std::uint8_t> hovered) {
  fill(painter, geometry.bounds, bottom_radii(3.0f), SURFACE_WELL);
  const KeyDraw keys{painter,  geometry, look, key_palette(look.reverse_keys),
                     state,    hovered,  keyboard_shows_labels(geometry)};
  // White keys need a pass of their own: a black key overlaps both neighbours, and in a single
  // pass the next white key would cover its right half. The int counter also lets the loop end
  // when high is 255, where an 8-bit one would wrap.
  for (int note = geometry.low; note <= geometry.high; ++note) {
    if (!is_black_note(note)) keys.white_key(note);
  }
  const Rect& b = geometry.bounds;
  // The shade goes between the two passes so that it darkens the tops of the white keys but not
  // the black keys.
  fill(painter, {b.x, b.y, b.width, kTopShadeHeight}, {},
       key_gradient(BLACK.with_alpha(0.45f), Color::transparent()));
  for (int note = geometry.low; note <= geometry.high; ++note) {
    if (is_black_note(note)) keys.black_key(note);
  }
  keys.letter_range_bar();
}

}  // namespace ambrisk
