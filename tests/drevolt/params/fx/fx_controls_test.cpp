/*
 * Checks that the controls of each effect and the modulation targets refer to the same parameters,
 * and that a target maps to the right knob index. Parameters are compared by address, since two
 * different ones could hold equal values.
 */
#include "drevolt/params/fx/fx_controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "drevolt/params/fx/fx_mod_targets.h"
#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using testing::kPluginFxOrder;

// The engine moves a target's parameter through fx_target_parameter; the panel names the target of
// each control. The two must agree on every target.
TEST(FxControlsTest, EachTargetMovesTheParameterOfItsControl) {
  FxParams fx{FactoryPreset::sound(0).fx, kPluginFxOrder};
  size_t targets = 0;
  for (size_t effect = 0; effect < kFxSlotCount; ++effect) {
    for (const FxControl& control : fx_controls(fx, static_cast<FxKind>(effect))) {
      // Controls without a modulation target have no index to look up, so they are left out of the
      // count too.
      if (control.target == ModTarget::None) continue;
      SCOPED_TRACE(control.pad_label);
      ++targets;
      EXPECT_EQ(&fx_target_parameter(fx, fx_knob_index(control.target)), &control.parameter.parameter());
    }
  }
  // The loop checks only targets that some control names; the count catches one that was left off
  // the panel.
  EXPECT_EQ(targets, kFxTargetCount);
}

TEST(FxControlsTest, KnobIndexIsTheEffectTargetsPlaceOrNone) {
  const std::pair<ModTarget, uint8_t> cases[] = {{ModTarget::None, kNoModKnob},
                                                 {ModTarget::FxRotaryBrake, kNoModKnob},
                                                 {ModTarget::FxFilterCutoff, 0},
                                                 {ModTarget::FxEqHighGain, 22}};
  for (const auto& [target, index] : cases) EXPECT_EQ(fx_knob_index(target), index) << static_cast<int>(target);
}

}  // namespace
}  // namespace drevolt
