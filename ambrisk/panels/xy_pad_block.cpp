/*
 * Builds the pad element of one effect. The effect's panel rows are fetched once and two row
 * indices pick the pad's axes from them; the same rows then go to both picklists, so the indices
 * and the rows stay in step. Live values come from the caller's callback through a row's knob
 * number, and the mix parameter is picked by effect kind.
 */
#include "ambrisk/panels/xy_pad_block.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/panels/picklist_panel.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/pad_stack/pad_stack.h"
#include "ambrisk/widgets/xy_pad/xy_pad.h"
#include "drevolt/params/fx/fx_panel.h"

namespace ambrisk {

namespace {

constexpr float kPadCap = 240.0f;

// Empty when the row has no modulation knob or the callback itself is empty, so the callback is
// not called in either case.
std::optional<float> row_live_value(const LiveFxValue& live_fx_value, const drevolt::FxPanelRow& row) {
  if (row.mod_knob == drevolt::kNoModKnob || !live_fx_value) return std::nullopt;
  return live_fx_value(row.mod_knob);
}

}  // namespace

// The reference points into `fx`, which must outlive its use. A kind outside the cases gets the
// filter's mix.
framework::FloatParameter& effect_mix(drevolt::FxParams& fx, drevolt::FxKind kind) {
  switch (kind) {
    case drevolt::FxKind::Filter: return fx.filter.mix;
    case drevolt::FxKind::Distortion: return fx.dist.mix;
    case drevolt::FxKind::Chorus: return fx.chorus.mix;
    case drevolt::FxKind::Flanger: return fx.flanger.mix;
    case drevolt::FxKind::Delay: return fx.delay.mix;
    case drevolt::FxKind::Reverb: return fx.reverb.mix;
    case drevolt::FxKind::EQ: return fx.eq.mix;
    case drevolt::FxKind::Rotary: return fx.rotary.mix;
  }
  return fx.filter.mix;
}

toolkit::Element<ParamEdit> xy_pad_block(drevolt::FxParams& fx, drevolt::FxKind kind, toolkit::Color accent,
                                         const LiveFxValue& live_fx_value) {
  const std::vector<drevolt::FxPanelRow> rows = drevolt::fx_panel_params(fx, kind);
  const auto [x, y] = drevolt::fx_pad_axes(fx, kind);
  XyPad pad(*rows[x].parameter, *rows[y].parameter, std::string(rows[x].label), std::string(rows[y].label));
  pad.x_modulated = row_live_value(live_fx_value, rows[x]);
  pad.y_modulated = row_live_value(live_fx_value, rows[y]);
  pad.mix_param = &effect_mix(fx, kind);
  pad.color = accent;
  drevolt::FxPadParams& axes = fx.fx_pad[static_cast<std::size_t>(kind)];
  // Each picklist takes its own axis's parameter and row index first and the other axis's index
  // after it, so x and y swap places between the two calls.
  return PadStack<ParamEdit>(picklist_panel(live_fx_value, rows, accent, axes.y, y, x, "Y"), std::move(pad),
                             picklist_panel(live_fx_value, rows, accent, axes.x, x, y, "X"), ui_px_6(), kPadCap);
}

}  // namespace ambrisk
