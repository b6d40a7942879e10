#pragma once

// The controls row of each effect panel as data, left to right: what each control is, which parameter
// it moves, its caption and, for a knob a modulation target drives, its effect knob index. It follows
// the effect's controls (drevolt/params/fx/fx_controls.h), leaving out the rows only the pad offers; the
// panel builds the widgets from it. No panel has a Mix knob: the rack rows carry those.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "drevolt/params/fx/fx_mod_targets.h"
#include "drevolt/params/fx/fx_params.h"
#include "framework/params/parameter_ref.h"

namespace ambrisk {

// A knob; with a knob index other than kNoModKnob the page's modulation decorates it.
struct KnobControl {
  framework::FloatParameter* parameter;
  std::string_view caption;
  std::uint8_t knob_index = drevolt::kNoModKnob;
  bool bipolar = false;
};
struct SegmentsControl {
  framework::ParameterRef parameter;
  std::vector<std::string_view> texts;
  float width = 0.0f;
};
struct ModelControl {
  framework::EnumParameter* parameter;
  std::span<const std::string_view> texts;
};
// A rate or time knob with its tempo-sync button.
struct SyncControl {
  framework::FloatParameter* rate;
  framework::EnumParameter* sync;
  std::string_view caption;
  std::uint8_t knob_index;
};
struct ShapeControl {
  framework::EnumParameter* shape;
};

using EffectControl = std::variant<KnobControl, SegmentsControl, ModelControl, SyncControl, ShapeControl>;

std::vector<EffectControl> effect_controls(drevolt::FxParams& fx, drevolt::FxKind kind);

}  // namespace ambrisk
