#pragma once

// ChoiceList: a pick list. Its field shows the selected value's text (a value outside the options still
// shows its own text; no value shows the placeholder) and the toolkit's drop-down chevron (U+E800) at its
// right. A left press on the field opens the menu, a popup listing every option: below the field when
// it holds every row there, else on the side with more room, scrolling (wheel) when that side does not
// hold them all. A press on a row closes the menu and publishes that option's message; a press
// elsewhere closes it silently; a press on the field closes it too. The field's look is chosen by
// PickListStatus; the menu has its own look. Rows are as high as the field.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/widget.h"

namespace toolkit {

struct ChoiceListSettings {
  std::vector<std::string> texts;  // one per option
  std::optional<std::string> selected_text;
  std::string placeholder;
  Font font;
  float text_size = 16.0f;
  float line_height = 1.3f;
  float handle_size = 16.0f;
  Padding padding = Padding::all(5.0f);
  LengthRule width = LengthRule::fill();
};

struct ChoiceListState {
  bool open = false;
  bool hovered = false;
  float scroll = 0.0f;  // how far the menu's rows are scrolled up
};

float choice_row_height(const ChoiceListSettings& settings);
PickListStatus choice_list_status(const ChoiceListState& state);
// The menu's box for a field at `field` in a window of this size (see the header comment).
Rect place_choice_menu(const Rect& field, std::size_t rows, float row_height, float border, Size window);
// The scroll clamped to what the rows overflow the menu by.
float clamp_menu_scroll(float scroll, const Rect& menu, std::size_t rows, float row_height, float border);
// The row under a point of the menu, if any.
std::optional<std::size_t> choice_row_at(const Rect& menu, float scroll, std::size_t rows, float row_height,
                                         float border, Point p);
Rect choice_row_bounds(const Rect& menu, float scroll, std::size_t row, float row_height, float border);
LayoutBox layout_choice_field(const ChoiceListSettings& settings, const TextMeasure& measure, const SizeLimits& limits);
void draw_choice_field(const ChoiceListSettings& settings, const MenuFieldLook& look, Painter& painter,
                       const Rect& bounds);
void draw_choice_menu(const ChoiceListSettings& settings, float scroll, const MenuListLook& look, Painter& painter,
                      const Rect& menu, const Cursor& cursor);
// How far a wheel motion scrolls the menu.
float menu_scroll_step(const ScrollDelta& delta, float row_height);

template <class Msg>
class ChoiceList final : public Widget<Msg> {
 public:
  // `text_of` names each option and the selected value; `on_pick` builds the message of a picked option.
  template <class T, class TextOf, class OnPick>
  ChoiceList(std::vector<T> options, std::optional<T> selected, TextOf text_of, OnPick on_pick) {
    for (const T& option : options) settings_.texts.push_back(text_of(option));
    if (selected) settings_.selected_text = text_of(*selected);
    on_pick_ = [options = std::move(options), on_pick = std::move(on_pick)](std::size_t i) {
      return on_pick(options[i]);
    };
  }

  ChoiceList placeholder(std::string text) && { return set(settings_.placeholder, std::move(text)); }
  ChoiceList font(Font font) && { return set(settings_.font, std::move(font)); }
  ChoiceList text_size(float size) && { return set(settings_.text_size, size); }
  ChoiceList line_height(float factor) && { return set(settings_.line_height, factor); }
  ChoiceList handle_size(float size) && { return set(settings_.handle_size, size); }
  ChoiceList padding(Padding padding) && { return set(settings_.padding, padding); }
  ChoiceList width(LengthRule rule) && { return set(settings_.width, rule); }
  ChoiceList field_style(MenuFieldStyle style) && { return set(field_style_, std::move(style)); }
  ChoiceList menu_style(MenuListStyle style) && { return set(menu_style_, std::move(style)); }

  SizeRules size_rule() const override { return {settings_.width, LengthRule::shrink()}; }
  LayoutBox layout(StateTree&, const LayoutContext& context, const SizeLimits& limits) override {
    return layout_choice_field(settings_, context.text, limits);
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor&) const override {
    const PickListStatus status = choice_list_status(node.state_as<ChoiceListState>());
    draw_choice_field(settings_, field_look(context.theme, status), painter, box.bounds);
  }
  StateTag state_tag() const override { return state_tag_of<ChoiceListState>(); }
  StateBox init_state() const override { return StateBox::make<ChoiceListState>(); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "ChoiceList";
    facts.bounds = box.bounds;
    facts.texts.push_back(settings_.selected_text.value_or(settings_.placeholder));
    facts.texts.push_back(node.state_as<ChoiceListState>().open ? "open" : "closed");
    facts.rules = size_rule();
    operation.leaf(facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    auto& state = node.state_as<ChoiceListState>();
    const bool over = cursor.is_over(box.bounds);
    if (over != state.hovered) {
      state.hovered = over;
      shell.request_redraw();
    }
    const auto* press = std::get_if<MousePressed>(&event);
    if (press == nullptr || press->button != MouseButton::Left || !over || shell.status() == EventStatus::Captured) {
      return;
    }
    state.open = !state.open;
    state.scroll = 0.0f;
    shell.capture();
    shell.request_redraw();
  }
  CursorKind cursor_kind(const StateTree&, const LayoutBox& box, const Cursor& cursor) const override {
    return cursor.is_over(box.bounds) ? CursorKind::PointingHand : CursorKind::Default;
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    PopupList<Msg> popups;
    auto& state = node.state_as<ChoiceListState>();
    if (state.open) popups.push_back(std::make_unique<Menu>(*this, state, box.bounds));
    return popups;
  }

 private:
  class Menu final : public Popup<Msg> {
   public:
    Menu(const ChoiceList& list, ChoiceListState& state, Rect field) : list_(list), state_(state), field_(field) {}
    bool interactive() const override { return true; }
    LayoutBox layout(const LayoutContext&, Size window) override {
      const Rect menu = place_choice_menu(field_, rows(), row_height(), border(), window);
      state_.scroll = clamp_menu_scroll(state_.scroll, menu, rows(), row_height(), border());
      return {menu, {}};
    }
    void draw(Painter& painter, const DrawContext& context, const LayoutBox& box, const Cursor& cursor) override {
      draw_choice_menu(list_.settings_, state_.scroll, list_.menu_look(context.theme), painter, box.bounds, cursor);
    }
    void handle_event(const Event& event, const LayoutBox& box, const Cursor& cursor, EventShell<Msg>& shell) override {
      if (const auto* wheel = std::get_if<WheelScrolled>(&event)) {
        if (!cursor.is_over(box.bounds)) return;
        const float scroll = state_.scroll + menu_scroll_step(wheel->delta, row_height());
        state_.scroll = clamp_menu_scroll(scroll, box.bounds, rows(), row_height(), border());
        shell.capture();
        shell.request_redraw();
      } else if (std::holds_alternative<MouseMoved>(event) && cursor.is_over(box.bounds)) {
        shell.request_redraw();
      } else if (const auto* press = std::get_if<MousePressed>(&event)) {
        press_at(*press, box, cursor, shell);
      }
    }
    CursorKind cursor_kind(const LayoutBox& box, const Cursor& cursor) const override {
      return cursor.is_over(box.bounds) ? CursorKind::PointingHand : CursorKind::Default;
    }
    void run_operation(const LayoutBox& box, Operation& operation) override {
      for (std::size_t i = 0; i < rows(); ++i) {
        WidgetFacts facts;
        facts.kind = "MenuRow";
        facts.bounds = choice_row_bounds(box.bounds, state_.scroll, i, row_height(), border());
        facts.texts.push_back(list_.settings_.texts[i]);
        facts.messages.emplace_back(list_.on_pick_(i));
        operation.leaf(facts);
      }
    }

   private:
    std::size_t rows() const { return list_.settings_.texts.size(); }
    float row_height() const { return choice_row_height(list_.settings_); }
    float border() const { return list_.menu_look(Theme{}).border.width; }

    // A press on the field is the field's to handle (it closes the menu itself).
    void press_at(const MousePressed& press, const LayoutBox& box, const Cursor& cursor, EventShell<Msg>& shell) {
      if (cursor.is_over(field_)) return;
      state_.open = false;
      shell.request_redraw();
      if (!cursor.is_over(box.bounds)) return;
      shell.capture();
      if (press.button != MouseButton::Left) return;
      const std::optional<std::size_t> row =
          choice_row_at(box.bounds, state_.scroll, rows(), row_height(), border(), *cursor.position);
      if (row) shell.publish(list_.on_pick_(*row));
    }

    const ChoiceList& list_;
    ChoiceListState& state_;
    Rect field_;
  };

  template <class Field, class Value>
  ChoiceList set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  MenuFieldLook field_look(const Theme& theme, PickListStatus status) const {
    return field_style_ ? field_style_(theme, status) : MenuFieldLook{};
  }
  MenuListLook menu_look(const Theme& theme) const { return menu_style_ ? menu_style_(theme) : MenuListLook{}; }

  ChoiceListSettings settings_;
  std::function<Msg(std::size_t)> on_pick_;
  MenuFieldStyle field_style_;
  MenuListStyle menu_style_;
};

}  // namespace toolkit
