#pragma once
#include <optional>

#include "framework/editor/host_context.h"
#include "framework/params/bool_parameter.h"
#include "framework/params/float_parameter.h"
#include "toolkit/runtime/window_program.h"

namespace editor_test_plugin {

// The test editor, drawn and driven by hand: a push button toggles `toggle` (begin and value on
// press, end on release), as does the Enter key (one whole gesture per press), and a drag area
// sets `amount` from the pointer's horizontal place. Dropping the program ends a gesture still held.
class TestProgram final : public toolkit::WindowProgram {
 public:
  static constexpr toolkit::Rect kButton{20, 20, 160, 60};
  static constexpr toolkit::Rect kDragArea{20, 120, 400, 80};

  TestProgram(framework::HostContext& host, framework::BoolParameter& toggle, framework::FloatParameter& amount)
      : host_(host), toggle_(toggle), amount_(amount) {}
  ~TestProgram() override;

  void resize(toolkit::Size logical_size, float scale) override;
  void dispatch(std::span<const toolkit::Event> events) override;
  bool wants_frame() const override { return wants_frame_; }
  void draw(toolkit::Painter& painter) override;
  toolkit::CursorKind cursor_kind() const override { return toolkit::CursorKind::Default; }
  std::optional<toolkit::TimePoint> next_deadline() const override { return std::nullopt; }
  bool text_input_focused() const override { return false; }
  toolkit::KeyInterest key_interest() const override { return toolkit::KeyInterest().with(toolkit::NamedKey::Enter); }

 private:
  void handle(const toolkit::Event& event);
  void set_amount_at(float x);
  void toggle_by_key();
  void end_held();

  framework::HostContext& host_;
  framework::BoolParameter& toggle_;
  framework::FloatParameter& amount_;
  toolkit::Size size_{900, 580};
  toolkit::Point cursor_;
  std::optional<framework::ParameterRef> held_;  // the parameter of the gesture in progress
  bool wants_frame_ = true;
};

}  // namespace editor_test_plugin
