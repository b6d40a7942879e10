/*
 * Provides widgets whose behaviour tests can observe through published messages, a shared record,
 * recorded paint calls or described facts. A widget that keeps state names its type with state_tag
 * and creates it with init_state; the state then lives in the StateTree node, so it can outlast
 * the widget object, which views rebuild. Layout returns a box at the origin, while drawing,
 * events and operations work on the box they are handed. Event handlers change the node's state
 * and speak to the runtime through the EventShell: publish, capture, request_redraw. Popups are
 * made afresh from the widget and its node whenever they are asked for.
 */
#pragma once

// Small widgets for the toolkit's own tests: labels, a push button, probes that keep state or record
// what they receive, a menu with a popup, and a focusable field. The built-in widgets live elsewhere;
// these stay minimal so a test shows exactly the runtime behaviour it pins.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/element.h"

namespace toolkit::testing {

inline constexpr float label_size = 10.0f;
// The three button colours differ from one another, so a recorded quad tells which look was drawn.
inline constexpr Color idle_button_color = Color::rgb8(40, 40, 40);
inline constexpr Color hovered_button_color = Color::rgb8(60, 60, 60);
inline constexpr Color pressed_button_color = Color::rgb8(20, 20, 20);

// One line of text of its measured size, drawn left-aligned and centred vertically.
template <class Msg>
class Label final : public Widget<Msg> {
 public:
  // Without a colour the label draws in the text colour of its DrawContext and reports no colour
  // in its facts.
  explicit Label(std::string text, std::optional<Color> color = std::nullopt)
      : text_(std::move(text)), color_(color) {}

  SizeRules size_rule() const override { return {}; }
  LayoutBox layout(StateTree&, const LayoutContext& context, const SizeLimits& limits) override {
    // Size and font match what draw puts in the record, so the box fits the drawn line; 1.3 is the
    // line height as a multiple of the text size.
    const TextMetrics metrics = context.text.measure(text_, Font{}, label_size, 1.3f);
    const Size size = resolve_size(size_rule(), limits, {metrics.width, metrics.height});
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(StateTree&, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor&) const override {
    TextRecord record;
    record.content = text_;
    record.size = label_size;
    record.color = color_.value_or(context.text_color);
    // The y is the box's middle, not its top, because the line is centred on its position.
    record.position = {box.bounds.x, box.bounds.center().y};
    painter.draw_text(record);
  }
  void run_operation(StateTree&, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts{"Label", std::nullopt, box.bounds, {text_}, {}, size_rule(), {}};
    // Only a colour given explicitly is listed; the inherited one is not known here, as operations
    // get no DrawContext.
    if (color_) facts.colors.push_back(*color_);
    operation.leaf(facts);
  }

 private:
  std::string text_;
  std::optional<Color> color_;
};

// Kept in the tree node, so a press that began before a rebuild can still be completed by the
// release after it.
struct ButtonState {
  bool pressed = false;
  bool hovered = false;
};

// Publishes its message when a press inside it is released inside it; asks for a redraw when its look
// changes.
template <class Msg>
class PushButton final : public Widget<Msg> {
 public:
  PushButton(std::string label, Msg on_press, Size size) : label_(std::move(label)), on_press_(std::move(on_press)), size_(size) {}

  SizeRules size_rule() const override { return {LengthRule::fixed(size_.width), LengthRule::fixed(size_.height)}; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits& limits) override {
    const Size size = resolve_size(size_rule(), limits, size_);
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(StateTree& node, Painter& painter, const DrawContext&, const LayoutBox& box,
            const Cursor&) const override {
    const auto& state = node.state_as<ButtonState>();
    // Pressed wins over hovered, and it holds while the cursor is dragged off the button with the
    // press still down.
    const Color color = state.pressed ? pressed_button_color : state.hovered ? hovered_button_color : idle_button_color;
    painter.fill_quad({box.bounds, Border::rounded(2.0f), {}}, color);
    TextRecord record;
    record.content = label_;
    record.size = label_size;
    record.color = Color::white();
    record.position = box.bounds.center();
    record.align_x = HorizontalAlignment::Center;
    painter.draw_text(record);
  }
  StateTag state_tag() const override { return state_tag_of<ButtonState>(); }
  StateBox init_state() const override { return StateBox::make<ButtonState>(); }
  void run_operation(StateTree&, const LayoutBox& box, Operation& operation) override {
    // The facts carry the idle colour whatever the state is; the colour of the current look shows
    // in the paint calls only. The message is listed too, so a test can read what a press would
    // publish.
    operation.leaf({"Button", std::nullopt, box.bounds, {label_}, {idle_button_color}, size_rule(), {on_press_}});
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    auto& state = node.state_as<ButtonState>();
    const bool over = cursor.is_over(box.bounds);
    // Checked on every event, not just on moves, so a cursor that becomes unavailable under a
    // popup also ends the hover. The redraw is requested only on a change.
    if (over != state.hovered) {
      state.hovered = over;
      shell.request_redraw();
    }
    // The press only arms the button; the message waits for the release.
    if (std::holds_alternative<MousePressed>(event) && over) {
      state.pressed = true;
      shell.capture();
      shell.request_redraw();
    } else if (std::holds_alternative<MouseReleased>(event) && state.pressed) {
      // Cleared wherever the release happens. Released outside, the button returns to its
      // unpressed look and publishes nothing, yet it still captures the release that ends its own
      // press.
      state.pressed = false;
      if (over) shell.publish(on_press_);
      shell.capture();
      shell.request_redraw();
    }
  }
  CursorKind cursor_kind(const StateTree&, const LayoutBox& box, const Cursor& cursor) const override {
    return cursor.is_over(box.bounds) ? CursorKind::PointingHand : CursorKind::Default;
  }

 private:
  std::string label_;
  Msg on_press_;
  Size size_;
};

// The probe's cursor kind follows dragging, and its messages carry moves, so tests can see both
// from outside.
struct DragState {
  bool dragging = false;
  int moves = 0;
};

// A fixed square that counts the moves of a drag begun inside it and publishes the count on each move.
template <class Msg>
class DragProbe final : public Widget<Msg> {
 public:
  // The function turns the running count into the application's message, so the first move passes
  // 1.
  DragProbe(float side, std::function<Msg(int)> on_move) : side_(side), on_move_(std::move(on_move)) {}

  SizeRules size_rule() const override { return {LengthRule::fixed(side_), LengthRule::fixed(side_)}; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits& limits) override {
    const Size size = resolve_size(size_rule(), limits, {side_, side_});
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  StateTag state_tag() const override { return state_tag_of<DragState>(); }
  StateBox init_state() const override { return StateBox::make<DragState>(); }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    auto& state = node.state_as<DragState>();
    // Only this branch checks the bounds: a drag has to begin inside the square but may leave it.
    if (std::holds_alternative<MousePressed>(event) && cursor.is_over(box.bounds)) {
      state.dragging = true;
      shell.capture();
    } else if (std::holds_alternative<MouseMoved>(event) && state.dragging && cursor.available()) {
      // Incremented before publishing, so the message includes this move. A press does not reset
      // the count: a second drag goes on from where the first stopped, and only a new DragState
      // starts at 0.
      ++state.moves;
      shell.publish(on_move_(state.moves));
      shell.capture();
    } else if (std::holds_alternative<MouseReleased>(event) && state.dragging) {
      state.dragging = false;
      shell.capture();
    }
  }
  // Depends on the state alone, not on where the cursor is, so it can be asked for after a drag
  // has left the square.
  CursorKind cursor_kind(const StateTree& node, const LayoutBox&, const Cursor&) const override {
    return node.state_as<DragState>().dragging ? CursorKind::Grabbing : CursorKind::Grab;
  }

 private:
  float side_;
  std::function<Msg(int)> on_move_;
};

// The non-zero start value lets a test tell a properly initialised state from zeroed memory or
// from another type's count.
struct OtherState {
  int value = 7;
};

// A stateful widget with another state type, for tag changes.
template <class Msg>
class OtherProbe final : public Widget<Msg> {
 public:
  SizeRules size_rule() const override { return {LengthRule::fixed(10), LengthRule::fixed(10)}; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits&) override { return {{0, 0, 10, 10}, {}}; }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  StateTag state_tag() const override { return state_tag_of<OtherState>(); }
  StateBox init_state() const override { return StateBox::make<OtherState>(); }
};

// What a PressRecorder saw.
struct Record {
  // Grows by one together with cursors, so the two stay in step and cursors.back() belongs to the
  // latest event.
  int events = 0;
  int presses = 0;             // presses of any kind
  int presses_over = 0;        // presses with the cursor over the widget
  std::vector<Cursor> cursors;  // the cursor of every event
};

// Records every event it receives; optionally captures presses over it and publishes a message.
template <class Msg>
class PressRecorder final : public Widget<Msg> {
 public:
  // The record is shared with the test, because the widget is replaced at each view build and
  // could not keep the counts itself.
  PressRecorder(Size size, std::shared_ptr<Record> record, std::optional<Msg> on_press = std::nullopt)
      : size_(size), record_(std::move(record)), on_press_(std::move(on_press)) {}

  SizeRules size_rule() const override { return {LengthRule::fixed(size_.width), LengthRule::fixed(size_.height)}; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits& limits) override {
    const Size size = resolve_size(size_rule(), limits, size_);
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  void handle_event(StateTree&, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    // Counted before any check, so events that come without a cursor or lie outside the box are
    // recorded as well.
    ++record_->events;
    record_->cursors.push_back(cursor);
    if (!std::holds_alternative<MousePressed>(event)) return;
    ++record_->presses;
    if (!cursor.is_over(box.bounds)) return;
    ++record_->presses_over;
    // With no message the press is recorded but left uncaptured, which makes the widget a pure
    // observer.
    if (on_press_) {
      shell.publish(*on_press_);
      shell.capture();
    }
  }

 private:
  Size size_;
  std::shared_ptr<Record> record_;
  std::optional<Msg> on_press_;
};

// The field sets this on a press and the list clears it on a pick; popup reads it to decide
// whether a list exists.
struct MenuState {
  bool open = false;
};

// Layout, hit testing and the described rows all use this height, so what a test reads in a
// description is also where it can press.
inline constexpr float menu_row_height = 20.0f;

// A field that opens a list of rows below itself on a press; a press on a row publishes its index and
// closes the list. The list is an interactive popup; with `tip` set a non-interactive one shows instead.
template <class Msg>
class MenuField final : public Widget<Msg> {
 public:
  MenuField(Size size, std::vector<std::string> rows, std::function<Msg(int)> on_pick)
      : size_(size), rows_(std::move(rows)), on_pick_(std::move(on_pick)) {}

  SizeRules size_rule() const override { return {LengthRule::fixed(size_.width), LengthRule::fixed(size_.height)}; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits& limits) override {
    const Size size = resolve_size(size_rule(), limits, size_);
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  StateTag state_tag() const override { return state_tag_of<MenuState>(); }
  StateBox init_state() const override { return StateBox::make<MenuState>(); }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    // A press on the field only opens: pressing it again leaves the list open, as closing is done
    // by the list on a pick.
    if (std::holds_alternative<MousePressed>(event) && cursor.is_over(box.bounds)) {
      node.state_as<MenuState>().open = true;
      shell.capture();
    }
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    PopupList<Msg> popups;
    auto& state = node.state_as<MenuState>();
    // The list refers to this node's state and to this widget's rows and function without copying
    // them, so it must not outlive either. The field's rectangle is passed by value.
    if (state.open) popups.push_back(std::make_unique<List>(state, box.bounds, rows_, on_pick_));
    return popups;
  }

 private:
  class List final : public Popup<Msg> {
   public:
    List(MenuState& state, Rect field, const std::vector<std::string>& rows, const std::function<Msg(int)>& on_pick)
        : state_(state), field_(field), rows_(rows), on_pick_(on_pick) {}
    bool interactive() const override { return true; }
    // The result is already in window coordinates, taken from the field's own box, and the window
    // size is ignored. A field at y 0 to 20 with three rows gives a list at y 20 with height 60.
    LayoutBox layout(const LayoutContext&, Size) override {
      return {{field_.x, field_.bottom(), field_.width, menu_row_height * static_cast<float>(rows_.size())}, {}};
    }
    void draw(Painter& painter, const DrawContext&, const LayoutBox& box, const Cursor&) override {
      painter.fill_quad({box.bounds, {}, {}}, Color::white());
    }
    void handle_event(const Event& event, const LayoutBox& box, const Cursor& cursor, EventShell<Msg>& shell) override {
      // This check has to come first: the row computation below dereferences the cursor's
      // position, which an unavailable cursor lacks, and a point above the box would give a wrong
      // index.
      if (!std::holds_alternative<MousePressed>(event) || !cursor.is_over(box.bounds)) return;
      // The cast truncates: with the box at y 20, a press at y 50 gives 30 / 20 = 1.5, so row 1.
      const int row = static_cast<int>((cursor.position->y - box.bounds.y) / menu_row_height);
      shell.publish(on_pick_(row));
      // Writes through the reference into the field's node, so the next call of popup returns an
      // empty list.
      state_.open = false;
      shell.capture();
    }
    CursorKind cursor_kind(const LayoutBox&, const Cursor&) const override { return CursorKind::PointingHand; }
    void run_operation(const LayoutBox& box, Operation& operation) override {
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Rect row{box.bounds.x, box.bounds.y + menu_row_height * static_cast<float>(i), box.bounds.width,
                       menu_row_height};
        // Calls the pick function for each row just to learn its message; nothing is published, so
        // the function should have no side effects.
        operation.leaf({"Row", std::nullopt, row, {rows_[i]}, {}, std::nullopt, {on_pick_(static_cast<int>(i))}});
      }
    }

   private:
    MenuState& state_;
    Rect field_;
    const std::vector<std::string>& rows_;
    const std::function<Msg(int)>& on_pick_;
  };

  Size size_;
  std::vector<std::string> rows_;
  std::function<Msg(int)> on_pick_;
};

// Always shows a tip (a popup that takes no events) over the given window rectangle.
template <class Msg>
class TipShower final : public Widget<Msg> {
 public:
  // The rectangle is in window coordinates and does not depend on where this widget is laid out.
  explicit TipShower(Rect tip) : tip_(tip) {}

  SizeRules size_rule() const override { return {LengthRule::fixed(10), LengthRule::fixed(10)}; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits&) override { return {{0, 0, 10, 10}, {}}; }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  PopupList<Msg> popup(StateTree&, const LayoutBox&) override {
    PopupList<Msg> popups;
    // There is no state to consult, so the tip is present from the first frame on.
    popups.push_back(std::make_unique<Tip>(tip_));
    return popups;
  }

 private:
  class Tip final : public Popup<Msg> {
   public:
    explicit Tip(Rect bounds) : bounds_(bounds) {}
    bool interactive() const override { return false; }
    // Ignores the window size and returns the given rectangle unchanged, so tests can place the
    // tip over exactly the widgets they want covered.
    LayoutBox layout(const LayoutContext&, Size) override { return {bounds_, {}}; }
    void draw(Painter& painter, const DrawContext&, const LayoutBox& box, const Cursor&) override {
      painter.fill_quad({box.bounds, {}, {}}, Color::black());
    }
    void handle_event(const Event&, const LayoutBox&, const Cursor&, EventShell<Msg>& shell) override {
      // A tripwire: a non-interactive popup should get no events, and if one arrives this message
      // shows up in the application's state. It requires a Msg that can be built from a string
      // literal.
      shell.publish(Msg("the tip took an event"));
    }

   private:
    Rect bounds_;
  };

  Rect tip_;
};

// The state itself is the Focusable, so an operation can change the focus directly in the tree
// node, and the focus stays with the node when the widget is rebuilt.
struct FieldState final : Focusable {
  bool focused = false;
  bool is_focused() const override { return focused; }
  void focus() override { focused = true; }
  void unfocus() override { focused = false; }
};

// A focusable field reached by its id; describes itself with its focus.
template <class Msg>
class FocusField final : public Widget<Msg> {
 public:
  // The id is handed to operations along with the state, which is how one field is told from
  // another.
  explicit FocusField(WidgetId id) : id_(std::move(id)) {}

  SizeRules size_rule() const override { return {LengthRule::fixed(50), LengthRule::fixed(10)}; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits&) override { return {{0, 0, 50, 10}, {}}; }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  StateTag state_tag() const override { return state_tag_of<FieldState>(); }
  StateBox init_state() const override { return StateBox::make<FieldState>(); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    auto& state = node.state_as<FieldState>();
    // Offered before the leaf is described, so a focus change made by the operation in this call
    // already shows in the text below.
    operation.focusable(state, id_);
    operation.leaf({"Field", id_, box.bounds, {state.focused ? "focused" : "unfocused"}, {}, size_rule(), {}});
  }

 private:
  WidgetId id_;
};

}  // namespace toolkit::testing
