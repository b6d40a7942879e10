#pragma once

// OnScreenKeyboard: the clickable piano strip along the editor's bottom edge. It lights the held notes
// and the key the pointer presses, shows optional letters on keys, and turns presses and releases into
// the caller's messages through two optional note callables. Its interaction state (KeyboardState)
// lives in the widget's state node and survives view rebuilds. Window thread.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard_draw.h"
#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "ambrisk/widgets/keyboard/keyboard_input.h"
#include "ambrisk/widgets/looks/palette.h"
#include "toolkit/layout/layout_rules.h"
#include "toolkit/paint/call_cache.h"
#include "toolkit/runtime/operation.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

template <class Msg>
class OnScreenKeyboard final : public toolkit::Widget<Msg> {
 public:
  using NoteMessage = std::function<Msg(std::uint8_t)>;

  // The two range notes in either order; the higher is capped at 127.
  OnScreenKeyboard(const HeldNoteFlags& held, std::uint8_t a, std::uint8_t b)
      : held_(held), low_(std::min(a, b)), high_(std::min<std::uint8_t>(std::max(a, b), 127)) {}

  OnScreenKeyboard labels(std::vector<KeyLabel> labels) && { return set(labels_, std::move(labels)); }
  OnScreenKeyboard width(toolkit::LengthRule rule) && { return set(rules_.width, rule); }
  OnScreenKeyboard height(toolkit::LengthRule rule) && { return set(rules_.height, rule); }
  OnScreenKeyboard accent(Color color) && { return set(accent_, color); }
  OnScreenKeyboard on_press(NoteMessage make) && { return set(on_press_, std::move(make)); }
  OnScreenKeyboard on_release(NoteMessage make) && { return set(on_release_, std::move(make)); }
  OnScreenKeyboard reverse_keys(bool reverse) && { return set(reverse_keys_, reverse); }

  std::uint8_t low() const { return low_; }
  std::uint8_t high() const { return high_; }

  toolkit::SizeRules size_rule() const override { return rules_; }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    const toolkit::Size size = toolkit::resolve_size(rules_, limits, {0.0f, 0.0f});
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override {
    const KeyboardGeometry geometry = keyboard_geometry(low_, high_, box.bounds);
    const KeyboardState& state = node.state_as<KeyboardState>();
    const std::optional<std::uint8_t> hovered = key_under(geometry, cursor);
    // The held notes, labels and accent are inputs; the bounds, the pressed and hovered keys can
    // change while the widget lives.
    drawn_.draw(painter, DrawnWith{box.bounds, state, hovered}, [&](toolkit::Painter& recording) {
      draw_keyboard(recording, geometry, KeyboardLook{held_, labels_, accent_, reverse_keys_}, state, hovered);
    });
  }
  // For descriptions: the note range as texts ("36", "96") and the lit notes' accent colour once per lit key.
  void run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box, toolkit::Operation& operation) override {
    toolkit::WidgetFacts facts;
    facts.kind = "OnScreenKeyboard";
    facts.bounds = box.bounds;
    facts.rules = rules_;
    facts.texts = {std::to_string(low_), std::to_string(high_)};
    for (std::size_t note = low_; note <= high_; ++note) {
      if (held_[note]) facts.colors.push_back(accent_);
    }
    operation.leaf(facts);
  }
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<KeyboardState>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<KeyboardState>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<Msg>& shell) override {
    const KeyboardResponse response =
        keyboard_event(node.state_as<KeyboardState>(), keyboard_geometry(low_, high_, box.bounds), event, cursor);
    if (response.release && on_release_) shell.publish(on_release_(*response.release));
    if (response.press && on_press_) shell.publish(on_press_(*response.press));
    if (response.capture) shell.capture();
    if (response.redraw) shell.request_redraw();
  }
  toolkit::CursorKind cursor_kind(const toolkit::StateTree&, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override {
    return key_under(keyboard_geometry(low_, high_, box.bounds), cursor) ? toolkit::CursorKind::PointingHand
                                                                            : toolkit::CursorKind::Default;
  }

 private:
  struct DrawnWith {
    toolkit::Rect bounds;
    KeyboardState state;
    std::optional<std::uint8_t> hovered;
    friend bool operator==(const DrawnWith&, const DrawnWith&) = default;
  };

  static std::optional<std::uint8_t> key_under(const KeyboardGeometry& geometry, const toolkit::Cursor& cursor) {
    if (!cursor.position) return std::nullopt;
    return key_at(geometry, cursor.position->x, cursor.position->y);
  }

  template <class Field, class Value>
  OnScreenKeyboard set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }

  std::vector<KeyLabel> labels_;
  toolkit::SizeRules rules_{toolkit::LengthRule::fill(), toolkit::LengthRule::fixed(64.0f)};
  HeldNoteFlags held_;
  Color accent_ = ACCENT;
  NoteMessage on_press_;
  NoteMessage on_release_;
  std::uint8_t low_;
  std::uint8_t high_;
  bool reverse_keys_ = false;
  mutable toolkit::CallCache<DrawnWith> drawn_;
};

}  // namespace ambrisk
