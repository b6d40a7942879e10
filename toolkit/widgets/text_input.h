#pragma once

// TextInput: a one-line editable text field. The value comes from the program on every build; each edit
// publishes the whole new text, and the program hands it back as the next value. Enter publishes the
// submit message. A click focuses the input (and places the caret), a drag selects, a click elsewhere or
// Escape unfocuses it, and a focus task reaches it by its id. While focused it captures every key press,
// Enter and Escape included: typing, Backspace, Delete, Left, Right, Home, End (Shift extends the
// selection) and Ctrl+A. An input without an edit message is disabled. The look is chosen by status.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/widget.h"
#include "toolkit/widgets/text_editing.h"

namespace toolkit {

struct TextInputSettings {
  std::optional<WidgetId> id;
  std::string placeholder;
  std::string value;
  Font font;
  float size = 16.0f;
  float line_height = 1.3f;
  Padding padding = Padding::all(5.0f);
  SizeRules rules{LengthRule::fill(), LengthRule::shrink()};
};

struct TextInputState final : Focusable {
  bool focused = false;
  bool hovered = false;
  bool selecting = false;  // a left press inside is dragging the selection
  TextCursor cursor;
  float scroll_x = 0.0f;               // how far the text is shifted left to keep the caret visible
  std::optional<std::string> pending;  // the last edit published before the program answered with a view

  bool is_focused() const override { return focused; }
  void focus() override;
  void unfocus() override;
};

// What a key press did to a focused input.
struct TextKeyOutcome {
  std::optional<std::string> edited;  // the new text, when it changed
  bool submitted = false;
  bool cursor_moved = false;
};

// The text the input edits now: its value, or the edit it published in this batch.
const std::string& current_text(const TextInputSettings& settings, const TextInputState& state);
TextInputStatus text_input_status(bool enabled, const TextInputState& state);
TextKeyOutcome apply_text_key(TextInputState& state, std::string_view text, const KeyPressed& key);
// The caret offset for a press or drag at window x.
std::size_t text_offset_at(const TextInputSettings& settings, const TextInputState& state, const TextMeasure& measure,
                           const Rect& bounds, float x);
LayoutBox layout_text_input(const TextInputSettings& settings, const TextMeasure& measure, const SizeLimits& limits);
void draw_text_input(const TextInputSettings& settings, TextInputState& state, const TextInputLook& look,
                     Painter& painter, const Rect& bounds);
WidgetFacts text_input_facts(const TextInputSettings& settings, const TextInputState& state, const Rect& bounds);

template <class Msg>
class TextInput final : public Widget<Msg> {
 public:
  TextInput(std::string placeholder, std::string value) {
    settings_.placeholder = std::move(placeholder);
    settings_.value = std::move(value);
  }

  TextInput id(WidgetId id) && { return set(settings_.id, std::optional<WidgetId>(std::move(id))); }
  TextInput on_input(std::function<Msg(std::string)> message) && { return set(on_input_, std::move(message)); }
  TextInput on_submit(Msg message) && { return set(on_submit_, std::optional<Msg>(std::move(message))); }
  TextInput font(Font font) && { return set(settings_.font, std::move(font)); }
  TextInput size(float size) && { return set(settings_.size, size); }
  TextInput line_height(float factor) && { return set(settings_.line_height, factor); }
  TextInput padding(Padding padding) && { return set(settings_.padding, padding); }
  TextInput width(LengthRule rule) && { return set(settings_.rules.width, rule); }
  TextInput style(TextInputStyle style) && { return set(style_, std::move(style)); }

  SizeRules size_rule() const override { return settings_.rules; }
  LayoutBox layout(StateTree&, const LayoutContext& context, const SizeLimits& limits) override {
    measure_ = &context.text;
    return layout_text_input(settings_, context.text, limits);
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor&) const override {
    auto& state = node.state_as<TextInputState>();
    const TextInputLook look = style_ ? style_(context.theme, text_input_status(enabled(), state)) : TextInputLook{};
    draw_text_input(settings_, state, look, painter, box.bounds);
  }
  StateTag state_tag() const override { return state_tag_of<TextInputState>(); }
  StateBox init_state() const override { return StateBox::make<TextInputState>(); }
  // A new view carries the program's answer to the edits published so far.
  void reconcile(StateTree& node) const override {
    node.state_as<TextInputState>().pending.reset();
    node.children.clear();
  }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    auto& state = node.state_as<TextInputState>();
    if (enabled()) operation.focusable(state, settings_.id);
    WidgetFacts facts = text_input_facts(settings_, state, box.bounds);
    if (on_submit_) facts.messages.emplace_back(*on_submit_);
    operation.leaf(facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    auto& state = node.state_as<TextInputState>();
    const bool over = cursor.is_over(box.bounds);
    if (over != state.hovered) {
      state.hovered = over;
      shell.request_redraw();
    }
    if (!enabled()) {
      state.unfocus();
      return;
    }
    if (const auto* key = std::get_if<KeyPressed>(&event)) {
      if (state.focused) handle_key(state, *key, shell);
    } else if (const auto* press = std::get_if<MousePressed>(&event)) {
      if (press->button == MouseButton::Left) handle_press(state, cursor, box.bounds, shell);
    } else if (std::holds_alternative<MouseMoved>(event) && state.selecting && cursor.available()) {
      state.cursor.caret = offset_at_x(state, box.bounds, cursor.position->x);
      shell.capture();
      shell.request_redraw();
    } else if (std::holds_alternative<MouseReleased>(event) && state.selecting) {
      state.selecting = false;
      shell.capture();
    }
  }
  CursorKind cursor_kind(const StateTree&, const LayoutBox& box, const Cursor& cursor) const override {
    // The toolkit has no text beam; the pointing hand marks the field as clickable.
    return enabled() && cursor.is_over(box.bounds) ? CursorKind::PointingHand : CursorKind::Default;
  }

 private:
  template <class Field, class Value>
  TextInput set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  bool enabled() const { return static_cast<bool>(on_input_); }
  std::size_t offset_at_x(const TextInputState& state, const Rect& bounds, float x) const {
    return measure_ ? text_offset_at(settings_, state, *measure_, bounds, x) : state.cursor.caret;
  }

  void handle_press(TextInputState& state, const Cursor& cursor, const Rect& bounds, EventShell<Msg>& shell) {
    if (!cursor.is_over(bounds)) {
      if (state.focused) shell.request_redraw();
      state.unfocus();
      return;
    }
    state.focused = true;
    state.selecting = true;
    const std::size_t offset = offset_at_x(state, bounds, cursor.position->x);
    state.cursor = {offset, offset};
    shell.capture();
    shell.request_redraw();
  }

  void handle_key(TextInputState& state, const KeyPressed& key, EventShell<Msg>& shell) {
    shell.capture();
    shell.request_redraw();
    if (key.key.named == NamedKey::Escape) {
      state.unfocus();
      return;
    }
    const std::string text = current_text(settings_, state);
    TextKeyOutcome outcome = apply_text_key(state, text, key);
    if (outcome.edited) {
      state.pending = *outcome.edited;
      shell.publish(on_input_(std::move(*outcome.edited)));
    }
    if (outcome.submitted && on_submit_) shell.publish(*on_submit_);
  }

  TextInputSettings settings_;
  std::function<Msg(std::string)> on_input_;
  std::optional<Msg> on_submit_;
  TextInputStyle style_;
  const TextMeasure* measure_ = nullptr;  // the layout's measure, which outlives the view
};

}  // namespace toolkit
