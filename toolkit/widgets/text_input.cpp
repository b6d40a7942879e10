/*
 * The text handling, layout and drawing behind a one-line field. Text is not edited in place:
 * apply_text_key writes only the cursor and returns the new text in its outcome, while
 * current_text prefers a pending edit over the program's value. Drawing writes to the state as
 * well, clamping the cursor and updating scroll_x. text_offset_at adds that scroll_x back, so a
 * press is resolved against the shift of the last draw.
 */
#include "toolkit/widgets/text_input.h"

#include <algorithm>
#include <limits>

namespace toolkit {

namespace {

constexpr float kCaretWidth = 1.0f;

float line_box(const TextInputSettings& settings) { return settings.size * settings.line_height; }

// Widths of prefixes drive the caret, the selection and hit testing alike, so all of them must use
// this same font, size and line height.
float width_of(const TextInputSettings& settings, const TextMeasure& measure, std::string_view text) {
  return measure.measure(text, settings.font, settings.size, settings.line_height).width;
}

// Either match is enough: the physical key still fits when the layout or Shift yields another
// character, and the character fits layouts that put "a" on a different key.
bool is_select_all(const KeyPressed& key) {
  return key.modifiers.ctrl() && (key.physical == PhysicalKey::KeyA || key.key.character == "a");
}

// An empty result lets apply_text_key go on to its select-all and typing branches.
std::optional<CaretMotion> motion_of(NamedKey key) {
  switch (key) {
    case NamedKey::ArrowLeft:
      return CaretMotion::Left;
    case NamedKey::ArrowRight:
      return CaretMotion::Right;
    case NamedKey::Home:
      return CaretMotion::Home;
    case NamedKey::End:
      return CaretMotion::End;
    default:
      return std::nullopt;
  }
}

// Shifts the text so the caret stays inside the field, and never further than the text needs.
void keep_caret_visible(TextInputState& state, float caret_x, float text_width, float visible) {
  // Keeps one caret width free at the right edge, or a caret after the last character would be
  // clipped. With 100 visible, room is 99; a caret at 120 and no scroll give scroll_x 21.
  const float room = std::max(0.0f, visible - kCaretWidth);
  if (caret_x - state.scroll_x > room) state.scroll_x = caret_x - room;
  if (caret_x < state.scroll_x) state.scroll_x = caret_x;
  // Pulls the text back after it gets shorter: with room 99 and scroll_x 21, a text now 60 wide
  // gives an upper bound of 0. The inner max keeps that bound from going negative, which
  // std::clamp does not allow.
  state.scroll_x = std::clamp(state.scroll_x, 0.0f, std::max(0.0f, text_width - room));
}

}  // namespace

void TextInputState::focus() {
  // Focusing a focused field again must not throw its caret to the end.
  if (focused) return;
  focused = true;
  // The caret goes to the end; clamp_cursor brings it onto the text.
  cursor = {std::numeric_limits<std::size_t>::max(), std::numeric_limits<std::size_t>::max()};
}

void TextInputState::unfocus() {
  focused = false;
  // Ends a running drag too, so later mouse moves no longer extend the selection.
  selecting = false;
}

const std::string& current_text(const TextInputSettings& settings, const TextInputState& state) {
  // The reference points into pending or the settings, so it must not be used across a change to
  // pending; handle_key works on a copy.
  return state.pending ? *state.pending : settings.value;
}

TextInputStatus text_input_status(bool enabled, const TextInputState& state) {
  if (!enabled) return TextInputStatus::Disabled;
  if (state.focused) return TextInputStatus::Focused;
  return state.hovered ? TextInputStatus::Hovered : TextInputStatus::Active;
}

TextKeyOutcome apply_text_key(TextInputState& state, std::string_view text, const KeyPressed& key) {
  TextKeyOutcome outcome;
  TextCursor& cursor = state.cursor;
  // The stored offsets may lie past the text, after focus() or when the program answered with a
  // shorter value.
  cursor = clamp_cursor(cursor, text);
  if (key.key.named == NamedKey::Enter) {
    outcome.submitted = true;
  } else if (key.key.named == NamedKey::Backspace) {
    outcome.edited = erase_backward(text, cursor);
  } else if (key.key.named == NamedKey::Delete) {
    outcome.edited = erase_forward(text, cursor);
  } else if (const std::optional<CaretMotion> motion = motion_of(key.key.named)) {
    cursor = move_caret(cursor, text, *motion, key.modifiers.shift());
    outcome.cursor_moved = true;
  } else if (is_select_all(key)) {
    cursor = select_all(text);
    outcome.cursor_moved = true;
  } else if (!key.modifiers.ctrl() && !key.modifiers.alt()) {
    const std::string typed = printable(key.text);
    // Skipping empty input keeps a key without printable text from replacing the selection with
    // nothing.
    if (!typed.empty()) outcome.edited = replace_selection(text, cursor, typed);
  }
  // Typing "a" over a selected "a" changes nothing, so no edit is reported and no message is
  // published.
  if (outcome.edited && *outcome.edited == text) outcome.edited.reset();
  return outcome;
}

std::size_t text_offset_at(const TextInputSettings& settings, const TextInputState& state, const TextMeasure& measure,
                           const Rect& bounds, float x) {
  // Window x to text x: with the field at 100, padding 5 and scroll_x 20, a press at 150 gives 150
  // - 105 + 20 = 65.
  const float local = x - bounds.inset(settings.padding).x + state.scroll_x;
  return offset_at(current_text(settings, state), local,
                   [&](std::string_view prefix) { return width_of(settings, measure, prefix); });
}

LayoutBox layout_text_input(const TextInputSettings& settings, const TextMeasure& measure, const SizeLimits& limits) {
  // An empty value is measured by its placeholder, so a shrinking field still has room for it.
  const float text_width = width_of(settings, measure, settings.value.empty() ? settings.placeholder : settings.value);
  const Size intrinsic{text_width + settings.padding.horizontal() + kCaretWidth,
                       line_box(settings) + settings.padding.vertical()};
  const Size size = resolve_size(settings.rules, limits, intrinsic);
  return {{0.0f, 0.0f, size.width, size.height}, {}};
}

void draw_text_input(const TextInputSettings& settings, TextInputState& state, const TextInputLook& look,
                     Painter& painter, const Rect& bounds) {
  painter.fill_quad({bounds, look.border, {}}, look.background);
  const Rect inner = bounds.inset(settings.padding);
  const std::string& text = current_text(settings, state);
  const TextMeasure& measure = painter.text_measure();
  state.cursor = clamp_cursor(state.cursor, text);
  const float caret_x = width_of(settings, measure, std::string_view(text).substr(0, state.cursor.caret));
  // Must run before origin is computed, since it may change scroll_x.
  keep_caret_visible(state, caret_x, width_of(settings, measure, text), inner.width);

  ClipScope clip(painter, inner);
  const float origin = inner.x - state.scroll_x;
  const float line_top = inner.center().y - line_box(settings) * 0.5f;
  if (state.focused && state.cursor.has_selection()) {
    // Both edges are measured from the start of the text, as caret_x is, so they fall exactly
    // where the caret would stand. The quad is filled before the text so that the glyphs lie on
    // top.
    const float from = width_of(settings, measure, std::string_view(text).substr(0, state.cursor.start()));
    const float to = width_of(settings, measure, std::string_view(text).substr(0, state.cursor.end()));
    painter.fill_quad({{origin + from, line_top, to - from, line_box(settings)}, {}, {}}, look.selection_color);
  }
  TextRecord record;
  record.content = text.empty() ? settings.placeholder : text;
  record.font = settings.font;
  record.size = settings.size;
  record.line_height = settings.line_height;
  record.color = text.empty() ? look.placeholder_color : look.value_color;
  record.position = {text.empty() ? inner.x : origin, inner.center().y};
  record.clip = inner;
  painter.draw_text(record);
  // A selection is shown instead of the caret, not along with it.
  if (state.focused && !state.cursor.has_selection()) {
    painter.fill_quad({{origin + caret_x, line_top, kCaretWidth, line_box(settings)}, {}, {}}, look.value_color);
  }
}

WidgetFacts text_input_facts(const TextInputSettings& settings, const TextInputState& state, const Rect& bounds) {
  WidgetFacts facts;
  facts.kind = "TextInput";
  facts.id = settings.id;
  facts.bounds = bounds;
  facts.texts = {current_text(settings, state), settings.placeholder, state.focused ? "focused" : "unfocused"};
  facts.rules = settings.rules;
  return facts;
}

}  // namespace toolkit
