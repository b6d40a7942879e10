#pragma once

// ToggleSwitch: a rocker tab that flips a bool parameter with one click: an LED dot above a 40 × 46
// rocker whose upper half is shaded, and a label of one or more lines ("\n" separated) under it. On
// shows a dark upper half over a light body, off the reverse. Window thread.

#include <string>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

class ToggleSwitch final : public toolkit::Widget<ParamEdit> {
 public:
  ToggleSwitch(framework::BoolParameter& parameter, std::string label, toolkit::Color tab_colour)
      : parameter(parameter), label(std::move(label)), tab_colour(tab_colour) {}

  framework::BoolParameter& parameter;
  std::string label;
  toolkit::Color tab_colour;
  bool disabled = false;  // drawn at alpha 0.4 and ignores input

  struct State {
    bool hovered = false;
  };

  toolkit::SizeRules size_rule() const override;
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(); }
  // Facts: "ToggleSwitch", the label, the tab colour.
  void run_operation(toolkit::StateTree& node, const toolkit::LayoutBox& box, toolkit::Operation& operation) override;
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;
};

}  // namespace ambrisk
