/*
 * Checks how a plain float value becomes a change request for an effect parameter. Each case
 * builds the parameters from the init effect settings, asks for a change and inspects the
 * parameter reference and normalized value it carries.
 */
#include "drevolt/params/fx/parameter_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drevolt/params/fx/fx_params.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using testing::kPluginFxOrder;

TEST(ParameterChangeTest, FloatChangeNormalizesThroughTheRange) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const ParameterChange cutoff = float_param_change(fx.filter.cutoff, 2000.0f);
  EXPECT_EQ(cutoff.ref, framework::ParameterRef(fx.filter.cutoff));
  EXPECT_EQ(cutoff.ref.kind(), framework::ParameterKind::Float);
  // 2000 lies 1980/19980, about 0.099, of the way up from 20, and the 0.25 power lifts that to
  // about 0.56.
  EXPECT_NEAR(cutoff.normalized, std::pow((2000.0f - 20.0f) / 19980.0f, 0.25f), 1e-6f);
  EXPECT_FLOAT_EQ(float_param_change(fx.eq.lgain, 9.0f).normalized, 0.75f);
}

TEST(ParameterChangeTest, FloatChangeClampsIntoTheRange) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  EXPECT_EQ(float_param_change(fx.reverb.pre, 0.3f).normalized, 1.0f);
  EXPECT_EQ(float_param_change(fx.dist.bias, -5.0f).normalized, 0.0f);
  // NaN is neither below nor above a bound, so its result is pinned separately: the bottom of the
  // range.
  EXPECT_EQ(float_param_change(fx.dist.bias, std::numeric_limits<float>::quiet_NaN()).normalized, 0.0f);
}

TEST(ParameterChangeTest, FloatChangeLeavesTheParameterAlone) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  float_param_change(fx.reverb.mix, 0.9f);
  EXPECT_EQ(fx.reverb.mix.plain(), 0.1f);
}

}  // namespace
}  // namespace drevolt
