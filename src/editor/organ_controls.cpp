/*
 * Wraps the widget library's knob, rocker and segmented row with the organ page's fonts, sizes and
 * colours. Each builder binds a widget to a parameter, sets its fields and hands it to one helper,
 * which turns the widget's parameter edits into editor messages. The controls can therefore sit in
 * the same rows as elements that send other editor messages.
 */
#include "src/editor/organ_controls.h"

#include <utility>

#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/segmented/segmented.h"
#include "ambrisk/widgets/toggles/toggle_switch.h"
#include "src/editor/editor_sources.h"

namespace vornikel {

namespace {

constexpr float kKnobDiameter = 36.0f;

template <class W>
OrganElement publishing_edits(W widget) {
  // Two steps: the widget is first erased to an element that speaks ParamEdit, then
  // wrap_param_edit is mapped over its messages to reach the editor's message type.
  return toolkit::Element<ambrisk::ParamEdit>(std::move(widget)).map(wrap_param_edit);
}

}  // namespace

OrganElement organ_knob(framework::FloatParameter& parameter, std::string_view caption, bool disabled) {
  ambrisk::Knob knob(parameter);
  knob.label = std::string(caption);
  knob.label_font = ambrisk::geist();
  knob.diameter = kKnobDiameter;
  knob.text_size = ambrisk::LABEL_TEXT_SIZE;
  knob.colour = ambrisk::ACCENT;
  knob.disabled = disabled;
  return publishing_edits(std::move(knob));
}

OrganElement organ_toggle(framework::BoolParameter& parameter, std::string_view label, toolkit::Color tab_colour,
                          bool disabled) {
  ambrisk::ToggleSwitch toggle(parameter, std::string(label), tab_colour);
  toggle.disabled = disabled;
  return publishing_edits(std::move(toggle));
}

OrganElement organ_segmented(framework::ParameterRef parameter, std::vector<std::string> options,
                             toolkit::LengthRule width) {
  ambrisk::SegmentedControl control(parameter);
  // The vector came in by value, so its strings can be moved out one by one.
  for (std::string& option : options) control.options.emplace_back(std::move(option));
  control.width = width;
  control.font = ambrisk::geist();
  control.text_size = ambrisk::LABEL_TEXT_SIZE;
  control.accent = ambrisk::ACCENT;
  return publishing_edits(std::move(control));
}

}  // namespace vornikel
