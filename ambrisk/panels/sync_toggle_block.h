#pragma once

// The rate (or time) knob of a tempo-synced effect with its "Sync" button 9 pixels below the knob's
// box. While synced the knob is the division knob; otherwise it is the free rate knob, handed to the
// page's modulation decoration.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/panels/effect_knob_hooks.h"
#include "ambrisk/panels/effect_knobs.h"
#include "ambrisk/panels/sync_toggle.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"

namespace ambrisk {

template <class Msg>
toolkit::Element<Msg> sync_toggle_block(const ModulatedKnob<Msg>& modulated_knob, const ParamEditMap<Msg>& message_map,
                                        framework::FloatParameter& rate, framework::EnumParameter& sync,
                                        const std::string& caption, std::uint8_t knob_index) {
  using toolkit::LengthRule;
  std::vector<toolkit::Element<Msg>> block;
  if (is_synced(sync)) {
    block.push_back(toolkit::Element<ParamEdit>(division_knob(sync, caption)).map(message_map));
  } else {
    block.push_back(modulated_knob(knob_index, effect_knob(rate, caption)));
  }
  std::vector<toolkit::Element<Msg>> button;
  button.push_back(toolkit::Spacer<Msg>({LengthRule::shrink(), LengthRule::fixed(7.0f)}));
  button.push_back(sync_toggle(sync).map(message_map));
  block.push_back(toolkit::VStack<Msg>(std::move(button)).spacing(0.0f));
  return toolkit::VStack<Msg>(std::move(block)).spacing(2.0f).align(toolkit::Alignment::Start);
}

}  // namespace ambrisk
