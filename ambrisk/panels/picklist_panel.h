#pragma once

// The axis selector of an effect's XY pad: the axis letter, a pick list of the panel rows (without the
// row the other axis drives) and the selected row's value, live under modulation.

#include <cstddef>
#include <string_view>
#include <vector>

#include "ambrisk/panels/effect_knob_hooks.h"
#include "drevolt/params/fx/fx_panel.h"
#include "framework/params/int_parameter.h"
#include "toolkit/paint/color.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

struct PadAxisOption {
  std::string_view label;
  std::size_t index = 0;  // the row's index

  friend bool operator==(const PadAxisOption&, const PadAxisOption&) = default;
};

// Every row but the excluded one, in the rows' order.
std::vector<PadAxisOption> pad_axis_options(const std::vector<drevolt::FxPanelRow>& rows, std::size_t excluded);

// The value text of a row: its live normalized value when a route drives it, else its own.
std::string pad_row_value_text(const LiveFxValue& live_fx_value, const drevolt::FxPanelRow& row);

// `selected` and `excluded` are valid row indices (as fx_pad_axes gives them).
toolkit::Element<ParamEdit> picklist_panel(const LiveFxValue& live_fx_value,
                                           const std::vector<drevolt::FxPanelRow>& rows, toolkit::Color accent,
                                           framework::IntParameter& axis, std::size_t selected, std::size_t excluded,
                                           std::string_view axis_letter);

}  // namespace ambrisk
