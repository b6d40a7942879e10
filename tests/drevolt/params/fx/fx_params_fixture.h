#pragma once
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/presets/factory_preset.h"
#include "framework/params/parameter_set.h"

namespace drevolt::testing {

// The order the plug-in builds its effect set with, as FxKind values: Filter, Distortion, EQ,
// Chorus, Flanger, Delay, Rotary, Reverb.
inline constexpr FxSlotKinds kPluginFxOrder{0, 1, 6, 2, 3, 4, 7, 5};

// The row with `id`, or null.
inline const framework::ParameterRow* find_row(const std::vector<framework::ParameterRow>& rows, std::string_view id) {
  for (const framework::ParameterRow& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The parameter listed under `id`; fails the test (and returns the first row's) when none is.
inline framework::Parameter& listed(const std::vector<framework::ParameterRow>& rows, std::string_view id) {
  if (const framework::ParameterRow* row = find_row(rows, id)) return row->ref.parameter();
  ADD_FAILURE() << "no row " << id;
  return rows.front().ref.parameter();
}

}  // namespace drevolt::testing
