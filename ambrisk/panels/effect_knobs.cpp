/*
 * Builds the effect panels' knobs by passing both sorts through one helper, so that they share
 * their look and differ in the parameter they move.
 */
#include "ambrisk/panels/effect_knobs.h"

#include <utility>

#include "ambrisk/widgets/looks/theme_fonts.h"

namespace ambrisk {

namespace {

Knob captioned(Knob knob, std::string caption) {
  knob.label = std::move(caption);
  knob.label_font = geist();
  knob.text_size = LABEL_TEXT_SIZE;
  knob.diameter = 36.0f;
  knob.colour = ACCENT;
  return knob;
}

}  // namespace

Knob effect_knob(framework::FloatParameter& parameter, std::string caption, bool bipolar) {
  Knob knob = captioned(Knob(parameter), std::move(caption));
  knob.bipolar = bipolar;
  return knob;
}

// Unlike effect_knob, this leaves `bipolar` at the Knob's own default.
Knob division_knob(framework::EnumParameter& sync, std::string caption) {
  return captioned(Knob(sync), std::move(caption));
}

}  // namespace ambrisk
