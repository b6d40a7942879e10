#pragma once
#include <cstdio>
#include <string>

#include "toolkit/runtime/window_program.h"

namespace shell_demo {

// The demo's whole program, drawn and driven by hand: a text input, a button, a drag area and a
// label showing the last event. Every event and every outcome (focus, click, drag, edit) is logged
// as one line to `log`.
class DemoProgram final : public toolkit::WindowProgram {
 public:
  explicit DemoProgram(std::FILE* log) : log_(log) {}

  void resize(toolkit::Size logical_size, float scale) override;
  void dispatch(std::span<const toolkit::Event> events) override;
  bool wants_frame() const override { return wants_frame_; }
  void draw(toolkit::Painter& painter) override;
  toolkit::CursorKind cursor_kind() const override;
  std::optional<toolkit::TimePoint> next_deadline() const override { return std::nullopt; }
  bool text_input_focused() const override { return input_focused_; }

 private:
  void handle(const toolkit::Event& event);
  void pressed(toolkit::MouseButton button);
  void released(toolkit::MouseButton button);
  void key_pressed(const toolkit::KeyPressed& key);
  void set_input_focus(bool focused);
  void write(const std::string& line);

  std::FILE* log_;
  toolkit::Size size_;
  toolkit::Point cursor_;
  bool button_held_ = false;
  bool dragging_ = false;
  bool input_focused_ = false;
  std::string input_text_;
  std::string last_event_ = "no event yet";
  bool wants_frame_ = true;
};

}  // namespace shell_demo
