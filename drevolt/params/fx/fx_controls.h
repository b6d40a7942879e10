#pragma once
// The controls of each effect, written once: the order its panel shows them in, what each control
// is, the parameter it moves, its knob caption, its option on the XY pad and the modulation target
// that drives it. The pad rows (fx_panel.h), the editor's controls row and the values its visuals
// show all derive from these rows. They sit below the editor because the pad rows are the plug-in's
// (saved pads store their places) and the editor reads drevolt, never the reverse; the editor's facts
// among them are plain texts and numbers. Window thread: the rows are built anew on each call.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_enums.h"
#include "framework/params/parameter_ref.h"

namespace drevolt {

// How the effect panel shows a control.
enum class FxControlKind : uint8_t {
  Knob,
  BipolarKnob,  // its arc starts from the middle of the range
  SyncedKnob,   // a rate or time knob with the group's tempo-sync switch
  Segments,     // one text segment per option
  ModelPicker,  // the "Model" pick list over the effect's type
  LfoShape,     // the two wave icons
  PadOnly,      // none on the panel: the pad offers it, the rack row carries its knob (the Mix)
};

struct FxControl {
  FxControlKind kind;
  framework::ParameterRef parameter;
  std::string_view caption = {};  // the knob's; empty for a control without one
  // The pad's option for the row; most read as the caption, a few differ from it.
  std::string_view pad_label = {};
  // The row's place among the pad's options, which saved pads store; none off the pad.
  std::optional<uint8_t> pad_row = {};
  ModTarget target = ModTarget::None;
  framework::EnumParameter* sync = nullptr;        // a synced knob's division
  std::span<const std::string_view> options = {};  // a segments control's texts
  float width = 0.0f;  // a segments control's fixed width, in the editor's logical pixels
};

// The effect's controls in panel order, whatever the values; any FxKind above 7 reads as the
// rotary. Reads nothing but the parameters' addresses.
std::vector<FxControl> fx_controls(FxParams& fx, FxKind effect);
std::vector<FxControl> fx_controls(FilterParams& p);
std::vector<FxControl> fx_controls(DistortionParams& p);
std::vector<FxControl> fx_controls(ChorusParams& p);
std::vector<FxControl> fx_controls(FlangerParams& p);
std::vector<FxControl> fx_controls(DelayParams& p);
std::vector<FxControl> fx_controls(ReverbParams& p);
std::vector<FxControl> fx_controls(EqParams& p);
std::vector<FxControl> fx_controls(RotaryParams& p);

// The target that drives `parameter` among `controls`; None when none does.
ModTarget fx_control_target(std::span<const FxControl> controls, const framework::Parameter& parameter);

}  // namespace drevolt
