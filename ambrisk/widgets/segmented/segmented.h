#pragma once

// SegmentedControl: every value of a small discrete parameter (an enumeration, a bool or an integer) as
// one segment of a row; a press on a segment selects its value in one whole gesture (Begin, Set when the
// value changes, End). The selection is read from the parameter at every draw. Options are texts or
// wave icons. Window thread.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "ambrisk/widgets/param_edits/param_gestures.h"
#include "toolkit/runtime/element.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

// One period of a wave shape, phase 0..1 to a value in -1..1.
struct WaveOption {
  std::function<float(float)> wave;
};
using SegmentOption = std::variant<std::string, WaveOption>;

class SegmentedControl final : public toolkit::Widget<ParamEdit> {
 public:
  // The parameter is an enumeration, a bool or an integer; option i stands for its i-th value.
  explicit SegmentedControl(framework::ParameterRef parameter) : parameter(parameter) {}

  framework::ParameterRef parameter;
  std::vector<SegmentOption> options;
  toolkit::LengthRule width;
  toolkit::Font font;  // of the options not selected
  toolkit::Color accent = ACCENT;
  float text_size = 11.0f;

  struct State {
    std::optional<std::size_t> hovered;
  };

  toolkit::SizeRules size_rule() const override;
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(); }
  // Facts: "SegmentedControl", the option texts (empty for icons), the accent.
  void run_operation(toolkit::StateTree& node, const toolkit::LayoutBox& box, toolkit::Operation& operation) override;
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;
};

// The option the parameter's current value selects.
std::size_t option_index(framework::ParameterRef parameter);
// Begin, Set to option i's value when it differs from the current value, End.
void select_segment(ParamShell& shell, framework::ParameterRef parameter, std::size_t option);
// The control in a frame that fills the width when the control's width fills, and shrinks otherwise.
toolkit::Element<ParamEdit> container_of_segmented(SegmentedControl control);

}  // namespace ambrisk
