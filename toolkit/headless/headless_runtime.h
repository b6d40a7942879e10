#pragma once

// HeadlessRuntime: runs an Application without a window, for tests. It owns a FakeClock, the monospace
// text measure and the Runtime; scripted input goes through the same dispatch a window shell uses, one
// event per batch unless a batch is sent. The fake clock moves only by advance(), which then raises a
// TimerTick as a shell would once the program's next deadline has passed.

#include <optional>
#include <utility>
#include <vector>

#include "toolkit/headless/description.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/runtime.h"

namespace toolkit {

template <class State, class Message>
class HeadlessRuntime {
 public:
  explicit HeadlessRuntime(Application<State, Message> app, Size size = {900.0f, 580.0f})
      : runtime_(logged(std::move(app)), measure_, clock_, size) {}
  HeadlessRuntime(const HeadlessRuntime&) = delete;
  HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

  // Input, each dispatched as a batch of its own.
  void move_to(Point p) { send(MouseMoved{p}); }
  void press(MouseButton button = MouseButton::Left) { send(MousePressed{button}); }
  void release(MouseButton button = MouseButton::Left) { send(MouseReleased{button}); }
  void click_at(Point p, MouseButton button = MouseButton::Left) {
    move_to(p);
    press(button);
    release(button);
  }
  // Press at `from`, move in `steps` equal steps to `to`, release there.
  void drag(Point from, Point to, int steps, MouseButton button = MouseButton::Left) {
    move_to(from);
    press(button);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      move_to({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    release(button);
  }
  void wheel(ScrollDelta delta) { send(WheelScrolled{delta}); }
  void leave() { send(MouseLeft{}); }
  void set_modifiers(Modifiers modifiers) {
    modifiers_ = modifiers;
    send(ModifiersChanged{modifiers});
  }
  void key_press(LogicalKey key, PhysicalKey physical, std::string text = {}, bool repeat = false) {
    send(KeyPressed{std::move(key), physical, modifiers_, repeat, std::move(text)});
  }
  void key_release(PhysicalKey physical) { send(KeyReleased{physical, modifiers_}); }
  void change_tick() { send(ChangeTick{}); }
  void unfocus_window() { send(WindowUnfocused{}); }
  void resize(Size size, float scale = 1.0f) { runtime_.resize(size, scale); }
  void send(Event event) { runtime_.dispatch(std::span<const Event>(&event, 1)); }
  void send_batch(const std::vector<Event>& events) { runtime_.dispatch(events); }

  // Moves the clock; a passed deadline raises a TimerTick.
  void advance(Duration d) {
    clock_.advance(d);
    const std::optional<TimePoint> deadline = runtime_.next_deadline();
    if (deadline && *deadline <= clock_.now()) send(TimerTick{});
  }

  // Draws a frame into a fresh recording.
  const RecordingPainter& draw() {
    painter_.clear();
    runtime_.draw(painter_);
    return painter_;
  }
  // The tree, then each open popup as a node of kind "Popup" under the window.
  Description describe() {
    DescribeOperation operation;
    runtime_.run_operation(operation);
    runtime_.run_popup_operation(operation);
    return operation.result();
  }

  const State& state() const { return runtime_.state(); }
  // Every message update received, in order.
  const std::vector<Message>& updates() const { return updates_; }
  Runtime<State, Message>& runtime() { return runtime_; }
  FakeClock& clock() { return clock_; }
  CursorKind cursor_kind() const { return runtime_.cursor_kind(); }

 private:
  Application<State, Message> logged(Application<State, Message> app) {
    app.update = [this, update = std::move(app.update)](State& state, Message message) {
      updates_.push_back(message);
      return update(state, std::move(message));
    };
    return app;
  }

  FakeClock clock_;
  MonospaceTextMeasure measure_;
  std::vector<Message> updates_;
  Modifiers modifiers_;
  RecordingPainter painter_{measure_};
  Runtime<State, Message> runtime_;
};

}  // namespace toolkit
