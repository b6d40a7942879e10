#include "drevolt/params/fx/fx_panel.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "drevolt/params/fx/fx_controls.h"

namespace drevolt {

namespace {

constexpr size_t kEffectCount = 8;

// Any value above 7 reads as the rotary, the last effect.
size_t effect_index(FxKind effect) { return std::min(static_cast<size_t>(effect), kEffectCount - 1); }

// The sizes of fx_panel_params' row lists, by FxKind value, so the pad reads a const set.
constexpr std::array<size_t, kEffectCount> kRowCounts = {3, 8, 8, 7, 5, 5, 10, 4};

size_t clamped_row(int32_t value, size_t count) {
  return static_cast<size_t>(std::clamp<int64_t>(value, 0, static_cast<int64_t>(count) - 1));
}

}  // namespace

std::vector<FxPanelRow> fx_panel_params(FxParams& fx, FxKind effect) {
  std::vector<FxPanelRow> rows;
  for (const FxControl& control : fx_controls(fx, effect)) {
    if (!control.pad_row) continue;
    if (rows.size() <= *control.pad_row) rows.resize(*control.pad_row + 1u);
    rows[*control.pad_row] = {control.pad_label, control.parameter.as_float(), fx_knob_index(control.target)};
  }
  assert(std::ranges::none_of(rows, [](const FxPanelRow& row) { return row.parameter == nullptr; }));
  return rows;
}

std::pair<size_t, size_t> fx_pad_axes(const FxParams& fx, FxKind effect) {
  const size_t count = kRowCounts[effect_index(effect)];
  const FxPadParams& pad = fx.fx_pad[effect_index(effect)];
  const size_t x = clamped_row(static_cast<int32_t>(pad.x.plain()), count);
  size_t y = clamped_row(static_cast<int32_t>(pad.y.plain()), count);
  if (y == x) y = (x + 1) % count;
  return {x, y};
}

}  // namespace drevolt
