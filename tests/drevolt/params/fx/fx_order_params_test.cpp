/*
 * Checks the translation between a list of effects and the eight slot parameters that store it.
 * fx_order_param_changes only works out a normalized value for each slot; the order changes when
 * apply() writes those values, and effect_order() then reads it back. The reading gives eight
 * effects even when some slots are empty.
 */
#include "drevolt/params/fx/fx_order_params.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/drevolt/params/fx/fx_params_fixture.h"
#include "drevolt/presets/factory_preset.h"

namespace drevolt {
namespace {

using testing::kPluginFxOrder;

void apply(const std::array<ParameterChange, kFxSlotCount>& changes) {
  for (const ParameterChange& change : changes) change.ref->set_normalized(change.normalized);
}

TEST(FxOrderParamsTest, ShortOrderFillsTheRestWithEmptySlots) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<FxKind> order = {FxKind::Reverb, FxKind::Filter};
  const std::array<ParameterChange, kFxSlotCount> changes = fx_order_param_changes(fx, order);
  // A slot stores 0 for empty, so kinds start at 1: Filter is 1 and Reverb is 6.
  const int32_t expected[kFxSlotCount] = {6, 1, 0, 0, 0, 0, 0, 0};
  for (size_t n = 0; n < kFxSlotCount; ++n) {
    SCOPED_TRACE("slot " + std::to_string(n + 1));
    // Comparing the references shows that change n writes to slot n, not merely that the value is
    // right.
    EXPECT_EQ(changes[n].ref, framework::ParameterRef(fx.fx_order[n].kind));
    EXPECT_FLOAT_EQ(changes[n].normalized, fx.fx_order[n].kind.normalize(static_cast<float>(expected[n])));
  }
  apply(changes);
  // The two chosen effects come first, and the six that no slot names follow, so none drops out of
  // the chain.
  const FxOrder read_back = {FxKind::Reverb, FxKind::Filter, FxKind::Distortion, FxKind::Chorus,
                             FxKind::Flanger, FxKind::Delay,  FxKind::EQ,         FxKind::Rotary};
  EXPECT_EQ(fx.effect_order(), read_back);
}

TEST(FxOrderParamsTest, FullOrderRoundTripsAndKindsPastTheEighthAreIgnored) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const FxOrder reversed = {FxKind::Rotary,  FxKind::EQ,         FxKind::Reverb, FxKind::Delay,
                            FxKind::Flanger, FxKind::Chorus, FxKind::Distortion, FxKind::Filter};
  std::vector<FxKind> longer(reversed.begin(), reversed.end());
  // A ninth entry has no slot to go to, and the eight before it must come through unchanged.
  longer.push_back(FxKind::Rotary);
  apply(fx_order_param_changes(fx, longer));
  EXPECT_EQ(fx.effect_order(), reversed);
}

TEST(FxOrderParamsTest, EffectOrderOfThePluginDefaults) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const FxOrder expected = {FxKind::Filter, FxKind::Distortion, FxKind::EQ,     FxKind::Chorus,
                            FxKind::Flanger, FxKind::Delay,     FxKind::Rotary, FxKind::Reverb};
  EXPECT_EQ(fx.effect_order(), expected);
}

}  // namespace
}  // namespace drevolt
