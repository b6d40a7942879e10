#pragma once

// ControlDriver: runs one control of the widget library by hand, for scripts that need what the
// headless runtime does not give (a pointer without a position during a drag, a rebuild with another
// parameter mid-drag). Each event goes to the control with the driver's cursor; what it pushes is
// applied to a FakeHost at once, as the editor's update does, so the parameters follow the gestures.

#include <optional>
#include <utility>
#include <vector>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "tests/support/editor/fake_host.h"
#include "tests/support/editor/gesture_balance.h"
#include "tests/support/editor/recording_shell.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

template <class W>
class ControlDriver {
 public:
  explicit ControlDriver(W widget, toolkit::Point origin = {10.0f, 20.0f},
                         toolkit::SizeLimits limits = toolkit::SizeLimits::loose({400.0f, 400.0f}))
      : origin_(origin), limits_(limits) {
    widget_.emplace(std::move(widget));
    node_ = toolkit::make_state_tree(*widget_);
    lay_out();
  }

  W& widget() { return *widget_; }
  // The view rebuilt with another widget record; the state node is kept when the tags match.
  void rebuild(W widget) {
    widget_.reset();
    widget_.emplace(std::move(widget));
    toolkit::reconcile_state(node_, *widget_);
    lay_out();
  }
  const toolkit::Rect& bounds() const { return box_.bounds; }

  void move_to(toolkit::Point p) {
    cursor_ = toolkit::Cursor::at(p);
    send(toolkit::MouseMoved{p});
  }
  void move_without_cursor() {
    cursor_ = toolkit::Cursor::unavailable();
    send(toolkit::MouseMoved{});
  }
  void press(toolkit::MouseButton button = toolkit::MouseButton::Left) { send(toolkit::MousePressed{button}); }
  void release(toolkit::MouseButton button = toolkit::MouseButton::Left) { send(toolkit::MouseReleased{button}); }
  void click_at(toolkit::Point p) {
    move_to(p);
    press();
    release();
  }
  void wheel_lines(float lines) { send(toolkit::WheelScrolled{{toolkit::ScrollDelta::Unit::Lines, 0.0f, lines}}); }
  void wheel_pixels(float pixels) { send(toolkit::WheelScrolled{{toolkit::ScrollDelta::Unit::Pixels, 0.0f, pixels}}); }
  void set_modifiers(std::uint32_t bits) { send(toolkit::ModifiersChanged{{bits}}); }
  void advance(toolkit::Duration d) { clock_.advance(d); }

  void send(const toolkit::Event& event) {
    recording_.next_event();
    widget_->handle_event(node_, event, box_, cursor_, recording_.shell());
    for (const ParamEdit& edit : recording_.messages()) {
      apply_param_edit(host_, edit);
      log_.push_back(edit);
    }
    if (recording_.signals().redraw) ++redraws_;
  }

  // What the last event pushed, and what every event so far pushed.
  const std::vector<ParamEdit>& pushed() const { return recording_.messages(); }
  const std::vector<ParamEdit>& log() const { return log_; }
  const toolkit::ShellSignals& signals() const { return recording_.signals(); }
  std::size_t redraws() const { return redraws_; }
  void clear_log() {
    log_.clear();
    host_.clear();
  }
  test_support::FakeHost& host() { return host_; }
  ::testing::AssertionResult balanced() const { return test_support::gestures_balanced(host_.calls()); }

  const toolkit::RecordingPainter& draw() {
    painter_.clear();
    toolkit::DrawContext context;
    context.viewport = {0.0f, 0.0f, 1000.0f, 1000.0f};
    widget_->draw(node_, painter_, context, box_, cursor_);
    return painter_;
  }
  toolkit::CursorKind cursor_kind() const { return widget_->cursor_kind(node_, box_, cursor_); }
  template <class S>
  S& state() {
    return node_.state_as<S>();
  }

 private:
  void lay_out() {
    const toolkit::LayoutContext context{measure_};
    box_ = widget_->layout(node_, context, limits_).moved_to(origin_);
  }

  toolkit::Point origin_;
  toolkit::SizeLimits limits_;
  std::optional<W> widget_;
  toolkit::StateTree node_;
  toolkit::LayoutBox box_;
  toolkit::Cursor cursor_;
  toolkit::FakeClock clock_;
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
  test_support::RecordingShell<ParamEdit> recording_{clock_};
  test_support::FakeHost host_;
  std::vector<ParamEdit> log_;
  std::size_t redraws_ = 0;
};

}  // namespace ambrisk
