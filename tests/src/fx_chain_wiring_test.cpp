// The effect chain inside VornikelPlugin: built for each rate, reset with the plug-in,
// configured from the effect parameters at the start of every block.
#include <gtest/gtest.h>

#include "tests/support/render_fixture.h"

namespace vornikel {
namespace {

using drevolt::FxKind;
using drevolt::fx_index;
using test_support::RenderFixture;
using test_support::RenderScript;

TEST(FxChainWiring, BuiltForTheHostRateAtEachActivation) {
  VornikelPlugin plugin;
  EXPECT_EQ(plugin.fx_chain().sample_rate(), VornikelPlugin::kDefaultSampleRate);
  ASSERT_TRUE(plugin.initialize(4000.0f));
  EXPECT_EQ(plugin.fx_chain().sample_rate(), 4000.0f);  // unlike the engine, no floor
  ASSERT_TRUE(plugin.initialize(96000.0f));
  EXPECT_EQ(plugin.fx_chain().sample_rate(), 96000.0f);
  EXPECT_EQ(plugin.fx_chain().order(), drevolt::kIdentityFxOrder);
}

TEST(FxChainWiring, EachBlockTakesOrderSwitchesAndRotorPhases) {
  RenderFixture fixture(48000.0f);
  VornikelParams& params = *fixture.plugin().params();
  params.fx.rotary.on.set_plain(1.0f);
  params.fx.rotary.mix.set_plain(1.0f);
  params.fx.rotary.speed.set_plain(static_cast<float>(drevolt::RotarySpeed::Fast));
  params.fx.reverb.on.set_plain(0.0f);
  fixture.render(RenderScript().note_on(0, 69), 9600);
  const drevolt::FxChain& chain = fixture.plugin().fx_chain();
  EXPECT_EQ(chain.order(), params.fx.effect_order());
  EXPECT_EQ(chain.enabled()[fx_index(FxKind::Reverb)], 0);
  EXPECT_EQ(chain.enabled()[fx_index(FxKind::Rotary)], 1);
  EXPECT_EQ(chain.active()[fx_index(FxKind::Rotary)], 1);
  // Each block's start publishes the phases the rotors have then.
  const double horn = chain.rotary().horn_phase();
  const double drum = chain.rotary().drum_phase();
  fixture.render({}, 1);
  EXPECT_EQ((*params.fx.fx_meters)[0].load(), static_cast<float>(horn));
  EXPECT_EQ((*params.fx.fx_meters)[1].load(), static_cast<float>(drum));
  EXPECT_NE(chain.rotary().horn_phase(), horn);
}

TEST(FxChainWiring, ResetIdlesEverySlot) {
  RenderFixture fixture(48000.0f);
  fixture.render(RenderScript().note_on(0, 69), 4800);
  EXPECT_EQ(fixture.plugin().fx_chain().active()[fx_index(FxKind::Reverb)], 1);
  fixture.plugin().reset();
  EXPECT_EQ(fixture.plugin().fx_chain().active(), drevolt::FxFlags{});
}

}  // namespace
}  // namespace vornikel
