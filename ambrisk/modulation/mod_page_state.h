#pragma once

// The modulation strip's state inside the editor state, and its one message: a parameter edit from a
// slot row's control or from an effect knob the strip decorates. Window thread.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "drevolt/params/matrix/mod_enums.h"
#include "toolkit/paint/color.h"

namespace ambrisk {

// The live modulation offset of a ModTarget, by the target's value; 0 past the end. The editor reads
// it from the array the audio side stores after every block.
using ModTargetValues = std::function<float(std::size_t)>;

struct ModPageState {
  explicit ModPageState(ModTargetValues values) : target_values(std::move(values)) {}

  // The "Holds notes" switch, the notice text and the pick lists' fields.
  toolkit::Color accent = ACCENT;
  ModTargetValues target_values;
  // What the slot rows' source lists offer, in this order.
  std::vector<drevolt::ModSource> route_sources{drevolt::ModSource::ModWheel, drevolt::ModSource::Pedal,
                                                drevolt::ModSource::PedalLatch};
};

struct ModPageMessage {
  explicit ModPageMessage(ParamEdit edit) : param(edit) {}

  ParamEdit param;

  friend bool operator==(const ModPageMessage&, const ModPageMessage&) = default;
};

// The update: the edit for the editor to apply as a host gesture.
inline ParamEdit update_mod_page(const ModPageMessage& message) { return message.param; }

}  // namespace ambrisk
