/*
 * Tests the step that carries plugin parameters into the effects chain once per block. Applying
 * them copies the slot order and the on switches into the chain and writes the rotary's phases out
 * to the meters. The settings used for the sound go separately, with each processed sample.
 */
#include <gtest/gtest.h>

#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/presets/factory_preset.h"

namespace drevolt {
namespace {

// Slot n holds kind n, so each test starts from the plain order.
constexpr FxSlotKinds kIdentitySlots{0, 1, 2, 3, 4, 5, 6, 7};

TEST(FxChainApplyParamsTest, OrderAndSwitchesReachTheChain) {
  FxParams fx(init_effect_settings(), kIdentitySlots);
  // Not a valid order: 2 comes twice, 1 three times, and 9 is past the last index of 7, while 3,
  // 4, 6 and 7 are absent. The chain must still end up with each of the eight effects exactly
  // once.
  const uint8_t values[kFxSlotCount] = {2, 2, 0, 9, 5, 1, 1, 1};
  for (size_t n = 0; n < kFxSlotCount; ++n) fx.fx_order[n].kind.set_plain(values[n]);
  fx.dist.on.set_plain(0.0f);
  fx.rotary.on.set_plain(1.0f);
  FxChain chain(44100.0f);
  chain.apply_params(fx);
  const FxOrder expected = {FxKind::Distortion, FxKind::Delay,   FxKind::Filter, FxKind::Chorus,
                            FxKind::Flanger,    FxKind::Reverb, FxKind::EQ,     FxKind::Rotary};
  EXPECT_EQ(chain.order(), expected);
  EXPECT_EQ(chain.enabled()[fx_index(FxKind::Distortion)], 0);
  EXPECT_EQ(chain.enabled()[fx_index(FxKind::Rotary)], 1);
}

TEST(FxChainApplyParamsTest, SwitchingAnEffectOnBetweenBlocksMarksACleanStart) {
  FxParams fx(init_effect_settings(), kIdentitySlots);
  FxChain chain(44100.0f);
  fx.chorus.on.set_plain(0.0f);
  // Brings the chain to a known off state first; switching off marks nothing.
  chain.apply_params(fx);
  EXPECT_EQ(chain.reset_pending()[fx_index(FxKind::Chorus)], 0);
  fx.chorus.on.set_plain(1.0f);
  chain.apply_params(fx);
  // No sample has run since, so the mark is still there; processing a sample would use it up.
  EXPECT_EQ(chain.reset_pending()[fx_index(FxKind::Chorus)], 1);
  EXPECT_EQ(chain.enabled()[fx_index(FxKind::Chorus)], 1);
}

TEST(FxChainApplyParamsTest, RotorPhasesReachTheMetersEachBlock) {
  FxParams fx(init_effect_settings(), kIdentitySlots);
  FxChain chain(44100.0f);
  chain.apply_params(fx);
  // Meter 0 carries the horn and meter 1 the drum, narrowed from double to float, so the expected
  // values are narrowed the same way.
  EXPECT_EQ((*fx.fx_meters)[0].load(), static_cast<float>(chain.rotary().horn_phase()));
  EXPECT_EQ((*fx.fx_meters)[1].load(), static_cast<float>(chain.rotary().drum_phase()));

  // The rotary at Fast turns its rotors; the next block's meters follow them.
  FxSettings settings = init_effect_settings();
  settings.rotary_mix = 1.0f;
  settings.rotary_speed = RotarySpeed::Fast;
  const FxFlags rotary_only = {0, 0, 0, 0, 0, 0, 0, 1};
  chain.set_slots(rotary_only, kIdentityFxOrder);
  // A tenth of a second of processing moves the rotors but does not write the meters; that happens
  // at the next apply.
  for (int i = 0; i < 4410; ++i) chain.process(settings, 0.1f, 0.1f);
  // The next apply takes its switches from the parameters and replaces the flags set by hand
  // above, so the rotary is switched on here too.
  fx.rotary.on.set_plain(1.0f);
  chain.apply_params(fx);
  const float horn = (*fx.fx_meters)[0].load();
  const float drum = (*fx.fx_meters)[1].load();
  EXPECT_EQ(horn, static_cast<float>(chain.rotary().horn_phase()));
  EXPECT_EQ(drum, static_cast<float>(chain.rotary().drum_phase()));
  // Equality alone would also hold if nothing had turned, so the phases must have left 0 as well.
  EXPECT_GT(horn, 0.0f);
  EXPECT_LT(horn, 1.0f);
  EXPECT_GT(drum, 0.0f);
  EXPECT_LT(drum, 1.0f);
}

}  // namespace
}  // namespace drevolt
