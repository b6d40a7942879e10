#pragma once
// What the editor's effect panel shows for one effect: its knob rows and the two rows its XY pad
// drives. Window thread: the rows are built anew on each call.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "drevolt/params/fx/fx_mod_targets.h"
#include "drevolt/params/fx/fx_params.h"

namespace drevolt {

struct FxPanelRow {
  std::string_view label;
  framework::FloatParameter* parameter;  // never null; one of the effect set's
  // The ModTarget value that modulates the parameter, minus 3 (0 to 22), or kNoModKnob.
  uint8_t mod_knob;
};

// The effect's rows in the pad's fixed order, 3 to 10 of them, whatever the values: the pad
// options of its controls (fx_controls.h). Reads nothing but the parameters' addresses.
std::vector<FxPanelRow> fx_panel_params(FxParams& fx, FxKind effect);

// (x row, y row) from the effect's pad element: each clamped into the rows, and y moved on to
// the next row (wrapping) when it equals x. Always two different valid row indices.
std::pair<size_t, size_t> fx_pad_axes(const FxParams& fx, FxKind effect);

}  // namespace drevolt
