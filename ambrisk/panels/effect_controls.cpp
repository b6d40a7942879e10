/*
 * Translates an effect's control rows into the variants the panel builds its widgets from. The
 * row's kind picks the variant, and rows without a widget here are dropped while the rest keep
 * their order. The results point at the effect's parameters instead of copying them, so they must
 * not outlive those.
 */
#include "ambrisk/panels/effect_controls.h"

#include <optional>
#include <utility>

#include "ambrisk/panels/model_picker.h"
#include "drevolt/params/fx/fx_controls.h"

namespace ambrisk {

namespace {

// The delay and the reverb are the effects with a "Model" picker.
std::span<const std::string_view> model_texts(drevolt::FxKind kind) {
  // Any kind other than Delay gets the reverb's texts, so a further effect with a ModelPicker row
  // needs its own branch.
  if (kind == drevolt::FxKind::Delay) return DELAY_MODE_TEXTS;
  return REVERB_TYPE_TEXTS;
}

// The panel's control for one of the effect's rows; none for a row only the pad offers.
std::optional<EffectControl> effect_control(const drevolt::FxControl& row, drevolt::FxKind kind) {
  using drevolt::FxControlKind;
  const std::uint8_t knob_index = drevolt::fx_knob_index(row.target);
  switch (row.kind) {
    case FxControlKind::Knob: return KnobControl{row.parameter.as_float(), row.caption, knob_index};
    case FxControlKind::BipolarKnob: return KnobControl{row.parameter.as_float(), row.caption, knob_index, true};
    case FxControlKind::SyncedKnob: return SyncControl{row.parameter.as_float(), row.sync, row.caption, knob_index};
    case FxControlKind::Segments:
      return SegmentsControl{row.parameter, {row.options.begin(), row.options.end()}, row.width};
    case FxControlKind::ModelPicker: return ModelControl{row.parameter.as_enum(), model_texts(kind)};
    case FxControlKind::LfoShape: return ShapeControl{row.parameter.as_enum()};
    case FxControlKind::PadOnly: break;
  }
  // Reached by PadOnly rows; effect_controls skips the empty result.
  return std::nullopt;
}

}  // namespace

std::vector<EffectControl> effect_controls(drevolt::FxParams& fx, drevolt::FxKind kind) {
  std::vector<EffectControl> controls;
  for (const drevolt::FxControl& row : drevolt::fx_controls(fx, kind)) {
    if (std::optional<EffectControl> control = effect_control(row, kind)) controls.push_back(std::move(*control));
  }
  return controls;
}

}  // namespace ambrisk
