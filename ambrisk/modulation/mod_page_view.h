#pragma once

// The modulation strip at the top of the effects page: the "Mod" caption with the pedal's "Holds
// notes" switch, and the two slot rows, which give way to the editor's notice while one is pending.
// Rebuilt from the parameters on every view. Window thread.

#include <optional>
#include <string_view>

#include "ambrisk/modulation/mod_page_state.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "framework/params/bool_parameter.h"
#include "toolkit/input/clock.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

// A timed text of the editor, shown while its deadline lies ahead.
struct PageNotice {
  std::string_view text;
  toolkit::TimePoint deadline;
};

toolkit::Element<ModPageMessage> mod_page_view(const ModPageState& state, const std::optional<PageNotice>& notice,
                                               toolkit::TimePoint now, drevolt::ModMatrixParams& matrix,
                                               framework::BoolParameter& pedal_holds_notes);

}  // namespace ambrisk
