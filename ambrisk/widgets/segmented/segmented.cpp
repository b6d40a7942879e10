/*
 * Draws a row of segments for one parameter and turns presses on them into parameter edits. Option
 * numbers and normalized values are converted through a shared step count, so drawing and
 * selecting agree on which segment stands for which value. A press is hit-tested, compared with
 * the option now shown, and published as a begin, an optional set and an end. The widget state
 * holds only the hovered segment; the selection is read from the parameter at each draw.
 */
#include "ambrisk/widgets/segmented/segmented.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/control_facts.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/segmented/segmented_geometry.h"
#include "ambrisk/widgets/segmented/wave_icon.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/layout_rules.h"

namespace ambrisk {

namespace {

using toolkit::Color;
using toolkit::Rect;

constexpr float kIconHeight = 12.0f;
constexpr float kIconMaxWidth = 22.0f;

// The number of steps between the first value and the last: at least 1.
std::uint32_t option_steps(framework::ParameterRef parameter) {
  if (const framework::EnumParameter* choice = parameter.as_enum()) {
    // Counting at least two variants keeps the result at 1 or more, since option_value divides by
    // it.
    return static_cast<std::uint32_t>(std::max<std::size_t>(choice->variant_count(), 2) - 1);
  }
  if (parameter.as_bool()) return 1;
  return std::max<std::uint32_t>(parameter->step_count(), 1);
}

// With 4 steps, option 2 gives 0.5. An option beyond the last step counts as the last and gives 1.
float option_value(std::size_t option, std::uint32_t steps) {
  return static_cast<float>(std::min<std::size_t>(option, steps)) / static_cast<float>(steps);
}

// Integers outside the variants count as the first one.
int variant_of(const framework::EnumParameter& choice, int integer) {
  return integer >= 0 && static_cast<std::size_t>(integer) < choice.variant_count() ? integer : 0;
}

// Goes from the option through the normalized value to the parameter's own integer. Both sides of
// the comparison pass through variant_of, so a stored integer outside the variants equals the
// first one, and choosing the first then publishes no set.
void select_variant(ParamShell& shell, framework::EnumParameter& choice, std::size_t option) {
  const int integer = static_cast<int>(choice.unnormalize(option_value(option, option_steps(choice))));
  if (variant_of(choice, integer) == variant_of(choice, static_cast<int>(choice.plain()))) return;
  shell.publish(ParamEdit::set(choice, choice.normalize(static_cast<float>(integer))));
}

void select_bool(ParamShell& shell, framework::BoolParameter& toggle, std::size_t option) {
  const bool on = option != 0;
  // A plain value of 0.5 or more counts as on; choosing the state already held publishes no set.
  if (on == (toggle.plain() >= 0.5f)) return;
  shell.publish(ParamEdit::set(toggle, on ? 1.0f : 0.0f));
}

// A selected segment looks the same hovered or not. One that is neither gets no face, which leaves
// the well behind it visible.
void draw_face(toolkit::Painter& painter, const Rect& segment, bool selected, bool hovered) {
  if (selected) {
    raised_fill(painter, segment, CONTROL_HIGH, CONTROL_LOW, 6.0f, 1.0f);
  } else if (hovered) {
    fill_rounded_rect(painter, segment, HIGHLIGHT_A035, 6.0f);
  }
}

void draw_content(toolkit::Painter& painter, const SegmentedControl& control, const SegmentOption& option,
                  const Rect& segment, bool selected, bool hovered) {
  const toolkit::Point center = segment.center();
  if (const WaveOption* icon = std::get_if<WaveOption>(&option)) {
    // Leaves 3 pixels free on each side, up to the maximum width: a segment of 20 gives an icon of
    // 14. The lower limit of 1 keeps the width positive in very narrow segments.
    const float width = std::max(std::min(kIconMaxWidth, segment.width - 6.0f), 1.0f);
    draw_wave_icon(painter, icon->wave, selected ? control.accent : TEXT_MUTED, center, width, kIconHeight);
    return;
  }
  const Color colour = selected || hovered ? TEXT : TEXT_MUTED;
  const toolkit::Font font = selected ? geist(toolkit::FontWeight::Medium) : control.font;
  // An option that is not a WaveOption must hold a string, or std::get throws.
  draw_label_text(painter, std::get<std::string>(option), font, toolkit::HorizontalAlignment::Center, colour,
                  control.text_size, center.x, center.y, segment);
}

}  // namespace

// Reads the modulated value, so the highlighted segment follows modulation and can differ from the
// value the user set.
std::size_t option_index(framework::ParameterRef parameter) {
  return option_for_value(parameter->normalize(parameter->modulated_plain()), option_steps(parameter));
}

// Wraps the edit in one begin and end pair, which is published even when the chosen value is
// already set. That can happen under modulation: handle_event compares the press with the
// modulated option, while select_variant and select_bool compare it with the plain value.
void select_segment(ParamShell& shell, framework::ParameterRef parameter, std::size_t option) {
  shell.publish(ParamEdit::begin(parameter));
  if (framework::EnumParameter* choice = parameter.as_enum()) select_variant(shell, *choice, option);
  if (framework::BoolParameter* toggle = parameter.as_bool()) select_bool(shell, *toggle, option);
  if (framework::IntParameter* integer = parameter.as_int()) {
    set_int_param(shell, *integer, option_value(option, option_steps(parameter)));
  }
  shell.publish(ParamEdit::end(parameter));
}

toolkit::Element<ParamEdit> container_of_segmented(SegmentedControl control) {
  // Read before control is moved into the frame below. The frame fills its parent only if the
  // control does; otherwise it shrinks to the control.
  const toolkit::LengthRule width = control.width.fills() ? toolkit::LengthRule::fill() : toolkit::LengthRule::shrink();
  return toolkit::BoxFrame<ParamEdit>(std::move(control)).width(width).height(toolkit::LengthRule::shrink());
}

toolkit::SizeRules SegmentedControl::size_rule() const { return {width, toolkit::LengthRule::fixed(SEGMENTED_HEIGHT)}; }

toolkit::LayoutBox SegmentedControl::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                            const toolkit::SizeLimits& limits) {
  const toolkit::Size size = toolkit::resolve_size(size_rule(), limits, {0.0f, SEGMENTED_HEIGHT});
  return {{0.0f, 0.0f, size.width, size.height}, {}};
}

void SegmentedControl::draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
                            const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  const State& state = node.state_as<State>();
  well_fill(painter, box.bounds, 8.0f, 1.0f);
  const std::size_t selected = option_index(parameter);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Rect segment = segment_rect(box.bounds, options.size(), i);
    // An empty hovered state equals no index, so no segment is drawn as hovered.
    const bool hovered = state.hovered == i;
    draw_face(painter, segment, i == selected, hovered);
    draw_content(painter, *this, options[i], segment, i == selected, hovered);
  }
}

void SegmentedControl::run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box,
                                     toolkit::Operation& operation) {
  std::vector<std::string> texts;
  for (const SegmentOption& option : options) {
    const std::string* text = std::get_if<std::string>(&option);
    // A wave option adds an empty string, so the texts keep the same positions as the options.
    texts.push_back(text != nullptr ? *text : std::string());
  }
  operation.leaf(control_facts("SegmentedControl", box.bounds, size_rule(), std::move(texts), false, {accent}));
}

void SegmentedControl::handle_event(toolkit::StateTree& node, const toolkit::Event& event,
                                    const toolkit::LayoutBox& box, const toolkit::Cursor& cursor,
                                    toolkit::EventShell<ParamEdit>& shell) {
  State& state = node.state_as<State>();
  const bool move =
      std::holds_alternative<toolkit::MouseMoved>(event) || std::holds_alternative<toolkit::FingerMoved>(event);
  const bool press = std::holds_alternative<toolkit::FingerPressed>(event) ||
                     (std::holds_alternative<toolkit::MousePressed>(event) &&
                      std::get<toolkit::MousePressed>(event).button == toolkit::MouseButton::Left);
  // Empty when the cursor has no position or is over no segment.
  const std::optional<std::size_t> hit =
      cursor.position ? segment_at(box.bounds, options.size(), *cursor.position) : std::nullopt;
  // Leaving the segments makes hit empty, which clears the hover. Moves within one segment cause
  // no redraw, and moves are not captured.
  if (move && hit != state.hovered) {
    state.hovered = hit;
    shell.request_redraw();
  }
  if (press && hit) {
    // Pressing the segment already shown publishes no edit, but the press is still captured.
    if (*hit != option_index(parameter)) select_segment(shell, parameter, *hit);
    shell.capture();
  }
}

toolkit::CursorKind SegmentedControl::cursor_kind(const toolkit::StateTree&, const toolkit::LayoutBox& box,
                                                  const toolkit::Cursor& cursor) const {
  const bool on_segment = cursor.position && segment_at(box.bounds, options.size(), *cursor.position);
  return on_segment ? toolkit::CursorKind::PointingHand : toolkit::CursorKind::Default;
}

}  // namespace ambrisk
