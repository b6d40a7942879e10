#pragma once

// DrawbarSlider: a vertical slider whose cap rides on a narrow track, with its label (or, while hovered
// or dragged, its value) in the band below. Dragging, Shift fine drags and double-click or Ctrl-press
// resets push ParamEdit messages on its float parameter. Views fill the fields directly. Window thread.

#include <optional>
#include <string>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "ambrisk/widgets/sliders/slider_interaction.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

class DrawbarSlider final : public toolkit::Widget<ParamEdit> {
 public:
  explicit DrawbarSlider(framework::FloatParameter& parameter) : param(parameter) {}

  framework::FloatParameter& param;
  std::optional<std::string> label;
  toolkit::Color accent;
  toolkit::Color cap_color;
  toolkit::Font font;
  float text_size = 11.0f;
  toolkit::LengthRule width;
  toolkit::LengthRule height;
  bool disabled = false;

  struct State : SliderInteraction {};

  toolkit::SizeRules size_rule() const override { return {width, height}; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(); }
  // Facts: "DrawbarSlider", the label (empty without one), the accent and the cap colour.
  void run_operation(toolkit::StateTree& node, const toolkit::LayoutBox& box, toolkit::Operation& operation) override;
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;
};

}  // namespace ambrisk
