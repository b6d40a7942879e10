// The effect chain inside VornikelPlugin: built for each rate, reset with the plug-in,
// configured from the effect parameters at the start of every block.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "drevolt/output_stage.h"

#include "tests/support/render_fixture.h"
#include "tests/support/signal_measure.h"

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

// The chain takes the host's rate unchanged, so at 4000 Hz the cutoffs at the top of their ranges
// lie far above Nyquist: every effect must keep them below it.
TEST(FxChainWiring, EveryEffectStaysFiniteFarBelow8000Hz) {
  RenderFixture fixture(4000.0f);
  drevolt::FxParams& fx = fixture.plugin().params()->fx;
  for (framework::BoolParameter* on : {&fx.filter.on, &fx.dist.on, &fx.chorus.on, &fx.flanger.on, &fx.delay.on,
                                       &fx.reverb.on, &fx.eq.on, &fx.rotary.on}) {
    on->set_plain(1.0f);
  }
  for (framework::FloatParameter* mix : {&fx.filter.mix, &fx.dist.mix, &fx.chorus.mix, &fx.flanger.mix, &fx.delay.mix,
                                         &fx.reverb.mix, &fx.eq.mix, &fx.rotary.mix}) {
    mix->set_plain(0.5f);
  }
  for (framework::FloatParameter* top : {&fx.filter.cutoff, &fx.dist.lcut, &fx.dist.xover, &fx.chorus.tone,
                                         &fx.delay.hcut, &fx.eq.hfreq, &fx.eq.mfreq, &fx.eq.hcut}) {
    top->set_normalized(1.0f);
  }
  fx.rotary.speed.set_plain(static_cast<float>(drevolt::RotarySpeed::Fast));
  const test_support::StereoRender out =
      fixture.render(RenderScript().note_on(0, 57).note_on(0, 64).note_on(0, 69), 8000);
  // The output stage turns a non-finite sample into 0 and clamps a runaway one: a broken effect
  // shows as silence or as samples pinned at the limit.
  for (const std::vector<float>* channel : {&out.left, &out.right}) {
    const std::span<const float> last = std::span(*channel).subspan(6000);
    EXPECT_GT(test_support::rms(last), 1e-3);
    EXPECT_LT(test_support::peak(last), drevolt::kOutputLimit);
  }
}

}  // namespace
}  // namespace vornikel
