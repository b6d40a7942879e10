#pragma once

// XyPad: a puck that moves two float parameters of an effect at once, X across and Y up. A press on
// the pad jumps both to the cursor (with Shift they stay, for a fine drag at a tenth of the motion), a
// drag moves them, a double click resets X and then Y, and the wheel over the pad steps the effect's
// Mix. It shows where modulation moved the values and, hovered or dragged, a tooltip with both. A drag
// records the parameters its press began and ends those; when a rebuild puts other parameters on the
// axes (a state or preset load), the drag ends there. Window thread.

#include <optional>
#include <string>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "ambrisk/widgets/xy_pad/xy_pad_geometry.h"
#include "framework/params/float_parameter.h"
#include "toolkit/input/click.h"
#include "toolkit/input/keys.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

struct XyPadState {
  std::optional<toolkit::Click> last_click;
  toolkit::Modifiers modifiers;  // the last ones the pad was told of; only Shift is read
  bool dragging = false;
  toolkit::Point anchor_position;  // the cursor at the last drag step
  XyValues anchor_values;          // the values at the last drag step
  bool hovered = false;
  // The parameters the open drag began, X then Y (one entry when both axes drive the same).
  std::vector<framework::ParameterRef> begun;
};

class XyPad final : public toolkit::Widget<ParamEdit> {
 public:
  // The parameters outlive the pad.
  XyPad(framework::FloatParameter& x_parameter, framework::FloatParameter& y_parameter, std::string x_text,
        std::string y_text)
      : x_param(x_parameter), y_param(y_parameter), x_label(std::move(x_text)), y_label(std::move(y_text)) {}

  // The values after modulation, normalized; none where the parameter is not modulated.
  std::optional<float> x_modulated;
  std::optional<float> y_modulated;
  toolkit::LengthRule width = toolkit::LengthRule::fill();
  toolkit::LengthRule height = toolkit::LengthRule::fill();
  framework::FloatParameter& x_param;
  framework::FloatParameter& y_param;
  std::string x_label;
  std::string y_label;
  framework::FloatParameter* mix_param = nullptr;  // the wheel's target; none: the wheel does nothing
  toolkit::Color color = ACCENT;

  toolkit::SizeRules size_rule() const override { return {width, height}; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<XyPadState>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<XyPadState>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;

  // Where the puck is: the modulated values where given, else the parameters' own.
  XyValues shown_values() const;
  // The parameters' own (unmodulated) normalized values.
  XyValues unmodulated_values() const;
};

// The puck's glow: two soft circles in the colour, larger while dragging, clipped to the pad.
void xy_pad_glow(toolkit::Painter& painter, const toolkit::Rect& pad, toolkit::Point puck, toolkit::Color color,
                 bool dragging);

}  // namespace ambrisk
