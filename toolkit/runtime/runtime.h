#pragma once

// Runtime: runs an Application in a window. It owns the state, the current element tree with its
// StateTree and layout, the subscription and the popups, and implements WindowProgram for the shell.
//
// One batch of events:
//   1. for each event, in order: the popups get it first (topmost last in the list), then the tree gets
//      it with the global cursor (unavailable while the cursor is over an interactive popup; a press that
//      popup captured does not reach the tree), then every event source of the subscription sees it with
//      the status the widgets left it in;
//   2. timer sources whose deadline has passed publish their message (once);
//   3. update runs on every published message in order, widgets' messages first as they came;
//   4. if anything was updated: the view is rebuilt, the state tree reconciled, the subscription
//      re-evaluated and the tree laid out; then the tasks run, in order, over the new tree; a frame is due.
//      When every update of the batch kept the view (Task::keep_view, Task::redraw), nothing is rebuilt;
//      a redraw makes a frame due.
// A redraw request alone makes a frame due without rebuilding the view (hover costs no rebuild).
// The popups and whether a text input holds the focus are looked at again only after something that
// can change them: a new tree or layout, an operation, or an event some widget answered (asked for a
// redraw, captured it or published). A tick (ChangeTick, TimerTick) carries no input: it reaches the
// widgets only when something changed since the last event they saw, or some widget answered that
// one; otherwise each would answer it as it answered the last, with nothing, and it goes to the filters
// alone, so a tick that changes nothing on screen costs no walk of the tree.
// Window thread only.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "toolkit/input/clock.h"
#include "toolkit/paint/draw_context.h"
#include "toolkit/runtime/application.h"
#include "toolkit/runtime/cursor_tracker.h"
#include "toolkit/runtime/element.h"
#include "toolkit/runtime/focus_operations.h"
#include "toolkit/runtime/timer_book.h"
#include "toolkit/runtime/window_program.h"

namespace toolkit {

template <class State, class Message>
class Runtime final : public WindowProgram {
 public:
  // The measure and the clock must outlive the runtime. Runs create, builds the first view and lays it
  // out at the given logical size.
  Runtime(Application<State, Message> app, const TextMeasure& measure, const Clock& clock, Size size)
      : app_(std::move(app)), measure_(measure), clock_(clock), size_(size) {
    auto [state, task] = app_.create();
    state_.emplace(std::move(state));
    rebuild();
    run_task(task);
    refresh_focus();
  }

  void resize(Size logical_size, float scale) override {
    scale_ = scale;
    const Event resized = WindowResized{logical_size};
    dispatch(std::span<const Event>(&resized, 1));
  }

  void dispatch(std::span<const Event> events) override {
    std::vector<Message> messages;
    ShellSignals signals;
    for (const Event& event : events) deliver(event, messages, signals);
    fire_due_timers(messages);
    if (signals.redraw) {
      ++redraw_requests_;
      frame_due_ = true;
    }
    if (signals.redraw_at && (!redraw_at_ || *signals.redraw_at < *redraw_at_)) redraw_at_ = signals.redraw_at;
    if (redraw_at_ && *redraw_at_ <= clock_.now()) {
      redraw_at_.reset();
      frame_due_ = true;
    }
    if (!messages.empty()) run_updates(std::move(messages));
    // Widgets may have changed their own state (a menu opened) without any message.
    if (popups_stale_) gather_popups();
    if (focus_stale_) refresh_focus();
  }

  bool wants_frame() const override { return frame_due_; }

  void draw(Painter& painter) override {
    const DrawContext context{Theme{}, Color::black(), Rect{0.0f, 0.0f, size_.width, size_.height}};
    const Cursor cursor = cursor_.cursor();
    element().widget().draw(tree_, painter, context, box_, cursor_beneath_popups(cursor));
    for (std::size_t i = 0; i < popups_.size(); ++i) popups_[i]->draw(painter, context, popup_boxes_[i], cursor);
    frame_due_ = false;
    ++frames_drawn_;
  }

  // Asked again only after the widgets saw an event or their tree, layout or popups changed.
  CursorKind cursor_kind() const override {
    if (!cursor_kind_) cursor_kind_ = cursor_kind_now();
    return *cursor_kind_;
  }

  std::optional<TimePoint> next_deadline() const override {
    std::optional<TimePoint> next = redraw_at_;
    for (const auto& timer : subscription_.timers()) {
      if (timers_.has_fired(timer.deadline)) continue;
      if (!next || timer.deadline < *next) next = timer.deadline;
    }
    return next;
  }

  bool text_input_focused() const override { return text_input_focused_; }
  // Every key while a text input has the focus, else the named keys the subscription listens to.
  KeyInterest key_interest() const override {
    return text_input_focused_ ? KeyInterest::every_key() : subscription_.keys();
  }

  // Runs an operation over the laid-out tree (popups are not part of it). It may change the widgets'
  // state, so the popups and the focus are looked at again.
  void run_operation(Operation& operation) {
    element().widget().run_operation(tree_, box_, operation);
    popups_stale_ = true;
    focus_stale_ = true;
    widgets_settled_ = false;
    cursor_kind_.reset();
  }
  // Runs an operation over each popup in turn, each announced as a container of kind "Popup".
  void run_popup_operation(Operation& operation) {
    for (std::size_t i = 0; i < popups_.size(); ++i) {
      WidgetFacts facts;
      facts.kind = "Popup";
      facts.bounds = popup_boxes_[i].bounds;
      operation.container(facts, [&](Operation& inner) { popups_[i]->run_operation(popup_boxes_[i], inner); });
    }
  }

  const State& state() const { return *state_; }
  const LayoutBox& layout() const { return box_; }
  Size size() const { return size_; }
  float scale() const { return scale_; }
  Cursor cursor() const { return cursor_.cursor(); }
  // How often view ran, redraws were requested and frames were drawn; tests assert on them.
  std::size_t view_builds() const { return view_builds_; }
  std::size_t redraw_requests() const { return redraw_requests_; }
  std::size_t frames_drawn() const { return frames_drawn_; }

 private:
  Element<Message>& element() { return *element_; }

  void rebuild() {
    // Popups point into the old element; they go first.
    popups_.clear();
    popup_boxes_.clear();
    element_.emplace(app_.view(*state_));
    ++view_builds_;
    if (first_build_) {
      tree_ = make_state_tree(element_->widget());
      first_build_ = false;
    } else {
      reconcile_state(tree_, element_->widget());
    }
    focus_stale_ = true;
    subscription_ = app_.subscription(*state_);
    std::vector<TimePoint> declared;
    for (const auto& timer : subscription_.timers()) declared.push_back(timer.deadline);
    timers_.keep_only(declared);
    relayout();
  }

  void relayout() {
    widgets_settled_ = false;
    const LayoutContext context{measure_};
    const LayoutBox relative = element_->widget().layout(tree_, context, SizeLimits::loose(size_));
    box_ = to_window_coordinates(relative);
    gather_popups();
    frame_due_ = true;
  }

  void gather_popups() {
    const LayoutContext context{measure_};
    popups_ = element_->widget().popup(tree_, box_);
    popup_boxes_.clear();
    for (auto& popup : popups_) popup_boxes_.push_back(popup->layout(context, size_));
    popups_stale_ = false;
    cursor_kind_.reset();
  }

  // An event the widgets answered (a widget that changes what it shows asks for a redraw, captures
  // the event or publishes) may have opened a popup or moved the focus; one none answered leaves them
  // settled.
  void note_answer(const ShellSignals& signals, bool published) {
    widgets_settled_ = !published && !signals.redraw && !signals.redraw_at && !signals.captured;
    if (widgets_settled_) return;
    popups_stale_ = true;
    focus_stale_ = true;
  }

  CursorKind cursor_kind_now() const {
    const Cursor cursor = cursor_.cursor();
    for (std::size_t i = popups_.size(); i-- > 0;) {
      if (popups_[i]->interactive() && cursor.is_over(popup_boxes_[i].bounds)) {
        return popups_[i]->cursor_kind(popup_boxes_[i], cursor);
      }
    }
    return element_->widget().cursor_kind(tree_, box_, cursor);
  }

  // The cursor the tree sees: unavailable while it is over an interactive popup.
  Cursor cursor_beneath_popups(const Cursor& cursor) const {
    for (std::size_t i = 0; i < popups_.size(); ++i) {
      if (popups_[i]->interactive() && cursor.is_over(popup_boxes_[i].bounds)) return Cursor::unavailable();
    }
    return cursor;
  }

  void deliver(const Event& event, std::vector<Message>& messages, ShellSignals& batch_signals) {
    if (const auto* resized = std::get_if<WindowResized>(&event)) {
      size_ = resized->size;
      relayout();
    }
    cursor_.before(event);
    ShellSignals signals;
    signals.now = clock_.now();
    EventShell<Message> shell(messages, signals);
    if (!widgets_settled_ || !is_tick(event)) deliver_to_widgets(event, shell, messages);
    cursor_.after(event);
    for (const auto& source : subscription_.sources()) {
      if (std::optional<Message> message = source.filter(event, shell.status())) messages.push_back(std::move(*message));
    }
    batch_signals.redraw = batch_signals.redraw || signals.redraw;
    if (signals.redraw_at && (!batch_signals.redraw_at || *signals.redraw_at < *batch_signals.redraw_at)) {
      batch_signals.redraw_at = signals.redraw_at;
    }
  }

  static bool is_tick(const Event& event) {
    return std::holds_alternative<ChangeTick>(event) || std::holds_alternative<TimerTick>(event);
  }

  // The popups first, then the tree.
  void deliver_to_widgets(const Event& event, EventShell<Message>& shell, const std::vector<Message>& messages) {
    cursor_kind_.reset();
    if (popups_stale_) gather_popups();
    const Cursor cursor = cursor_.cursor();
    const std::size_t published = messages.size();
    for (std::size_t i = popups_.size(); i-- > 0;) {
      if (popups_[i]->interactive()) popups_[i]->handle_event(event, popup_boxes_[i], cursor, shell);
    }
    const Cursor beneath = cursor_beneath_popups(cursor);
    const bool popup_took_press =
        std::holds_alternative<MousePressed>(event) && shell.signals().captured && !(beneath == cursor);
    if (!popup_took_press) element().widget().handle_event(tree_, event, box_, beneath, shell);
    note_answer(shell.signals(), messages.size() != published);
  }

  void refresh_focus() {
    FocusQueryOperation query;
    element().widget().run_operation(tree_, box_, query);
    text_input_focused_ = query.any_focused();
    focus_stale_ = false;
  }

  void fire_due_timers(std::vector<Message>& messages) {
    const TimePoint now = clock_.now();
    for (const auto& timer : subscription_.timers()) {
      if (timers_.fire_if_due(timer.deadline, now)) messages.push_back(timer.message);
    }
  }

  void run_updates(std::vector<Message> messages) {
    std::vector<Task<Message>> tasks;
    ViewEffect effect = ViewEffect::Keep;
    for (Message& message : messages) {
      tasks.push_back(app_.update(*state_, std::move(message)));
      effect = std::max(effect, tasks.back().view_effect());
    }
    if (effect == ViewEffect::Rebuild) rebuild();
    if (effect == ViewEffect::Redraw) frame_due_ = true;
    for (const Task<Message>& task : tasks) run_task(task);
  }

  void run_task(const Task<Message>& task) {
    for (const TaskAction& action : task.actions()) {
      if (const auto* focus = std::get_if<FocusAction>(&action)) {
        FocusWidgetOperation operation(focus->id);
        run_operation(operation);
        frame_due_ = true;
      }
    }
  }

  Application<State, Message> app_;
  const TextMeasure& measure_;
  const Clock& clock_;
  Size size_;
  float scale_ = 1.0f;

  std::optional<State> state_;
  std::optional<Element<Message>> element_;
  StateTree tree_;
  bool first_build_ = true;
  LayoutBox box_;
  Subscription<Message> subscription_;
  TimerBook timers_;
  PopupList<Message> popups_;
  std::vector<LayoutBox> popup_boxes_;
  CursorTracker cursor_;
  std::optional<TimePoint> redraw_at_;
  bool frame_due_ = true;
  bool text_input_focused_ = false;
  // The popups or the focus may differ from what was last gathered or asked.
  bool popups_stale_ = true;
  bool focus_stale_ = true;
  // The widgets have seen an event since their tree, its layout or their state last changed from
  // outside, and none answered it: a tick, which brings them nothing new, would find each as it is.
  bool widgets_settled_ = false;
  mutable std::optional<CursorKind> cursor_kind_;

  std::size_t view_builds_ = 0;
  std::size_t redraw_requests_ = 0;
  std::size_t frames_drawn_ = 0;
};

}  // namespace toolkit
