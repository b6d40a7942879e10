/*
 * Checks how a modulation offset moves an effect parameter, and which parameter each target index
 * stands for. The value is normalized over the parameter's range, the offset added, the sum held
 * to 0..1 and turned back into a plain value.
 */
#include "drevolt/params/fx/fx_mod_targets.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/drevolt/params/fx/fx_params_fixture.h"
#include "drevolt/presets/factory_preset.h"

namespace drevolt {
namespace {

using testing::kPluginFxOrder;

TEST(ModulatedFxValueTest, OffsetsOfZeroOneAndMinusTwoOnEveryTarget) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  for (size_t index = 0; index < kFxTargetCount; ++index) {
    const framework::FloatParameter& parameter = fx_target_parameter(fx, index);
    SCOPED_TRACE(parameter.name());
    const float lo = parameter.range().min();
    const float hi = parameter.range().max();
    const float inside = parameter.range().unnormalize(0.3f);
    // A zero offset still goes to the normalized range and back, so rounding is allowed for in
    // proportion to the range.
    EXPECT_NEAR(modulated_fx_value(fx, index, inside, 0.0f), inside, 1e-5f * (hi - lo));
    // 0.3 + 1 is held at 1 and gives the top; 0.3 - 2 below is held at 0 and gives the bottom.
    EXPECT_FLOAT_EQ(modulated_fx_value(fx, index, inside, 1.0f), hi);
    EXPECT_FLOAT_EQ(modulated_fx_value(fx, index, inside, -2.0f), lo);
    EXPECT_FLOAT_EQ(modulated_fx_value(fx, index, hi, 0.5f), hi);
  }
}

TEST(ModulatedFxValueTest, MovesInTheNormalizedRange) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const framework::ValueRange& cutoff = fx.filter.cutoff.range();  // skewed
  const float middle = cutoff.unnormalize(0.5f);
  // Index 0 is the filter cutoff, and 0.5 + 0.125 gives 0.625. On a skewed range, adding an eighth
  // of the plain span would land elsewhere.
  const float moved = modulated_fx_value(fx, 0, middle, 0.125f);
  EXPECT_NEAR(cutoff.normalize(moved), 0.625f, 1e-5f);
  EXPECT_FLOAT_EQ(moved, cutoff.unnormalize(0.625f));
}

TEST(ModulatedFxValueTest, TargetsFollowTheModTargetOrder) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  EXPECT_EQ(&fx_target_parameter(fx, 0), &fx.filter.cutoff);
  EXPECT_EQ(&fx_target_parameter(fx, 11), &fx.flanger.fb);
  EXPECT_EQ(&fx_target_parameter(fx, 13), &fx.delay.time);
  EXPECT_EQ(&fx_target_parameter(fx, 19), &fx.eq.lgain);
  EXPECT_EQ(&fx_target_parameter(fx, 22), &fx.eq.hgain);
}

}  // namespace
}  // namespace drevolt
