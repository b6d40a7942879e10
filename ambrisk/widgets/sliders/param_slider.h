#pragma once

// ParamSlider: a horizontal slider with a disc thumb on a track that hugs its bottom; with a label the
// label and the value text sit in a row above the track, without one it shows no text. The fill runs
// from the left end, or from the middle when `centered`. Dragging, Shift fine drags and double-click or
// Ctrl-press resets push ParamEdit messages on its float parameter. Window thread.

#include <optional>
#include <string>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "ambrisk/widgets/sliders/slider_interaction.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

class ParamSlider final : public toolkit::Widget<ParamEdit> {
 public:
  explicit ParamSlider(framework::FloatParameter& parameter) : param(parameter) {}

  framework::FloatParameter& param;
  std::optional<std::string> label;
  toolkit::Color accent;
  toolkit::Font font;
  float text_size = 11.0f;
  toolkit::LengthRule width;
  // Counts only when fixed; otherwise the height follows the label.
  toolkit::LengthRule height;
  bool centered = false;
  bool disabled = false;

  struct State : SliderInteraction {};

  toolkit::SizeRules size_rule() const override { return {width, height}; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;
};

}  // namespace ambrisk
