// The filter, distortion, chorus and flanger slots reach their effects, with the chain's ramps
// around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/effects/chorus/chorus.h"
#include "drevolt/effects/distortion/distortion_effect.h"
#include "drevolt/effects/filter/filter_effect.h"
#include "drevolt/effects/flanger/flanger.h"
#include "tests/drevolt/effects/effect_test_signals.h"

namespace drevolt {
namespace {

constexpr float kSlotsRate = 44100.0f;
// 1 / 441 for a ramp of 10 ms, formed like the chain's own step because the outputs are compared
// for equality.
const float kSlotsRampStep = 1.0f / (kSlotsRate * 0.01f);

FxSettings audible() {
  FxSettings s;
  s.fxfilter_mode = FxFilterMode::Bandpass;
  s.fxfilter_cutoff = 800.0f;
  s.fxfilter_res = 0.7f;
  s.fxfilter_mix = 0.8f;
  s.dist_drive = 8.0f;
  s.dist_tone = 0.5f;
  s.dist_mix = 0.0f;  // the distortion still sounds at mix 0
  s.dist_low_cut = 100.0f;
  s.dist_xover = 150.0f;
  s.chorus_rate = 1.0f, s.chorus_depth = 3.0f, s.chorus_delay = 10.0f, s.chorus_mix = 0.5f;
  s.chorus_voices = 3, s.chorus_spread = 1.0f, s.chorus_phase = 90.0f, s.chorus_tone = 20000.0f;
  s.flanger_rate = 0.5f, s.flanger_depth = 2.0f, s.flanger_delay = 3.0f, s.flanger_feedback = 0.6f;
  s.flanger_mix = 0.5f, s.flanger_phase = 90.0f, s.flanger_damp = 5000.0f;
  return s;
}

using Effect = std::function<StereoFrame(const FxSettings&, StereoFrame)>;

TEST(FxChainSlots, EachSlotRunsItsEffectInsideTheChainRamps) {
  // Reference effects, kept outside the chain. The filter and distortion are given the rate on
  // each call, the chorus and flanger once at construction.
  FilterEffect filter;
  DistortionEffect distortion;
  Chorus chorus(kSlotsRate);
  Flanger flanger(kSlotsRate);
  const std::pair<FxKind, Effect> cases[] = {
      {FxKind::Filter, [&](const FxSettings& s, StereoFrame in) { return filter.process(s, in, kSlotsRate); }},
      {FxKind::Distortion, [&](const FxSettings& s, StereoFrame in) { return distortion.process(s, in, kSlotsRate); }},
      {FxKind::Chorus, [&](const FxSettings& s, StereoFrame in) { return chorus.process(s, in); }},
      {FxKind::Flanger, [&](const FxSettings& s, StereoFrame in) { return flanger.process(s, in); }},
  };
  const FxSettings settings = audible();
  for (const auto& [kind, effect] : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    FxChain chain(kSlotsRate);
    FxFlags only{};
    only[fx_index(kind)] = 1;
    // Set before the first sample, so the other seven slots never start and the output is this
    // effect's alone.
    chain.set_slots(only, kIdentityFxOrder);
    // The chain's ramps as it runs them: the input fades in; the distortion's output does too.
    float ramp = 0.0f;
    // The distortion starts at wet 0 where the others start at 1, so its dry signal is heard at
    // once and its wet part fades in.
    float wet = kind == FxKind::Distortion ? 0.0f : 1.0f;
    for (int n = 0; n < 3000; ++n) {
      const float x = fx_test::full_chord(n, kSlotsRate);
      // The wet gain steps before it is used and the input gain after: on sample 0 the distortion
      // has wet 1 / 441 while its input is still at 0.
      wet = std::min(wet + kSlotsRampStep, 1.0f);
      const float r = ramp;
      ramp = std::min(ramp + kSlotsRampStep, 1.0f);
      // At full ramp the input goes in unmultiplied. Both ramps end after about 441 samples, so
      // most of the 3000 compare the steady state.
      const StereoFrame in = r < 1.0f ? StereoFrame{x * r, x * r} : StereoFrame{x, x};
      const StereoFrame w = effect(settings, in);
      const StereoFrame out = chain.process(settings, x, x);
      // Written in the chain's own form, since x + (w - x) need not round to w in floating point.
      ASSERT_EQ(out.left, x + (w.left - x) * wet) << n;
      ASSERT_EQ(out.right, x + (w.right - x) * wet) << n;
    }
  }
}

}  // namespace
}  // namespace drevolt
