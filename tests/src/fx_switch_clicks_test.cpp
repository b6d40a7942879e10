// The whole plug-in with all eight effects running on a ten-key Compact chord: the output stays
// finite and inside the output bound, and taking any one effect out and back, by its on switch
// or by its mix, changes the sound without a click or a dip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "drevolt/output_stage.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/organ_enums.h"
#include "tests/support/render_fixture.h"
#include "tests/support/signal_measure.h"

namespace vornikel {
namespace {

using drevolt::FxParams;
using test_support::RenderFixture;
using test_support::RenderScript;
using test_support::StereoRender;

constexpr float kSwitchRate = 44100.0f;
constexpr uint32_t kTenMs = 441;     // the chain's switching ramp
constexpr uint32_t kMixGlide = 882;  // a mix parameter's 20 ms glide
constexpr float kMix = 0.5f;
// A C major chord over three octaves of the Compact's manual.
constexpr uint8_t kChord[] = {48, 52, 55, 60, 64, 67, 72, 76, 79, 84};
// Half a second builds up the delay and the reverb and lets the chord's attack settle. The changes
// fall between block starts: the render splits the host's block there, as the framework does.
constexpr uint32_t kSettled = 22050 + 100;

// The steady chord alone: over a thousand positions its largest step in 10 or 20 ms reached 7.2
// times the median step of the 10 ms before, so a few times the median is its normal texture.
// Switching the chorus, flanger, delay or reverb without a ramp measured 25 to 72 times on one
// channel at least; the other four effects change this chord less than its own steps do.
constexpr double kClickRatio = 10.0;
// Right after a restart the effect adds at most a 2.5 % mix at a tenth of its wet gain: measured
// at most 0.3 % of the bypassed signal. Fading the restarted slot's input in as well, a dip,
// measured 6 to 175 % (the distortion has no bypass at mix 0).
constexpr double kRestartDifference = 0.02;

template <typename Enum>
void set_enum(framework::EnumParameter& parameter, Enum value) {
  parameter.set_plain(static_cast<float>(value));
}

struct EffectControls {
  framework::BoolParameter* on;
  framework::FloatParameter* mix;
};

struct EffectCase {
  const char* name;
  EffectControls (*controls)(FxParams&);
};

template <auto kEffect>
EffectCase effect_case(const char* name) {
  return {name, [](FxParams& fx) { return EffectControls{&(fx.*kEffect).on, &(fx.*kEffect).mix}; }};
}

const EffectCase kEffects[] = {
    effect_case<&FxParams::filter>("filter"), effect_case<&FxParams::dist>("distortion"),
    effect_case<&FxParams::chorus>("chorus"), effect_case<&FxParams::flanger>("flanger"),
    effect_case<&FxParams::delay>("delay"),   effect_case<&FxParams::reverb>("reverb"),
    effect_case<&FxParams::eq>("eq"),         effect_case<&FxParams::rotary>("rotary"),
};

// The Compact with every voice tab down, and every effect on with its mix above 0, each in its
// busiest setting.
void set_full_rack(VornikelParams& params) {
  set_enum(params.model, drevolt::OrganModel::Compact);
  for (VoiceTab& tab : params.tabs) tab.tab.set_plain(1.0f);
  FxParams& fx = params.fx;
  for (const EffectCase& effect : kEffects) {
    effect.controls(fx).on->set_plain(1.0f);
    effect.controls(fx).mix->set_plain(kMix);
  }
  set_enum(fx.dist.shape, drevolt::DistortionShape::Soft);
  fx.chorus.voices.set_plain(4.0f);
  set_enum(fx.delay.type, drevolt::DelayMode::Tape);
  set_enum(fx.reverb.type, drevolt::ReverbType::Hall);
  fx.eq.lcut.set_plain(80.0f);
  fx.eq.lgain.set_plain(4.0f);
  fx.eq.mgain.set_plain(-3.0f);
  fx.eq.hgain.set_plain(3.0f);
  fx.eq.hcut.set_plain(12000.0f);
  set_enum(fx.rotary.speed, drevolt::RotarySpeed::Fast);
}

RenderFixture full_rack_fixture() {
  RenderFixture fixture(kSwitchRate);
  set_full_rack(*fixture.plugin().params());
  return fixture;
}

RenderScript chord_script() {
  RenderScript script;
  for (uint8_t key : kChord) script.note_on(0, key);
  return script;
}

// The largest step in `window` samples from `at`, against the median step of the 10 ms before.
double click_ratio(std::span<const float> signal, uint32_t at, uint32_t window) {
  std::vector<double> steps;
  for (uint32_t i = at - kTenMs; i < at; ++i) steps.push_back(std::fabs(double{signal[i]} - signal[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
  return test_support::largest_step(signal.subspan(at - 1, window + 1)) / steps[steps.size() / 2];
}

// The RMS of `signal - reference` over `count` samples from `at`, against the reference's RMS.
double relative_difference(std::span<const float> signal, std::span<const float> reference, uint32_t at,
                           uint32_t count) {
  std::vector<float> difference;
  for (uint32_t i = at; i < at + count; ++i) difference.push_back(signal[i] - reference[i]);
  return test_support::rms(difference) / test_support::rms(reference.subspan(at, count));
}

void expect_finite_and_unclamped(const StereoRender& out) {
  for (const std::vector<float>* channel : {&out.left, &out.right}) {
    EXPECT_EQ(test_support::count_non_finite(*channel), 0u);
    // The output stage clamps at the bound: reaching it would mean the rack ran away.
    EXPECT_LT(test_support::peak(*channel), drevolt::kOutputLimit);
  }
}

TEST(FxSwitchClicks, EachOnSwitchTakesItsEffectOutAndBackWithoutAClick) {
  constexpr uint32_t kOff = kSettled;
  constexpr uint32_t kOn = kOff + 11025;
  for (const EffectCase& effect : kEffects) {
    SCOPED_TRACE(effect.name);
    const auto controls = effect.controls;
    RenderScript script = chord_script();
    script.change(kOff, [controls](VornikelParams& p) { controls(p.fx).on->set_plain(0.0f); });
    script.change(kOn, [controls](VornikelParams& p) { controls(p.fx).on->set_plain(1.0f); });
    RenderFixture fixture = full_rack_fixture();
    const StereoRender out = fixture.render(script, kOn + 2 * kTenMs);
    expect_finite_and_unclamped(out);
    for (const std::vector<float>* channel : {&out.left, &out.right}) {
      EXPECT_LT(click_ratio(*channel, kOff, kTenMs + 1), kClickRatio) << "switched off";
      EXPECT_LT(click_ratio(*channel, kOn, kTenMs + 1), kClickRatio) << "switched on";
    }
  }
}

// At mix 0 the chain skips the effect; when the mix rises it restarts the effect cleared. Its first
// samples must sound as the bypass did, not fade the signal in again.
TEST(FxSwitchClicks, EachMixTakesItsEffectOutAndBackWithoutAClickOrDip) {
  constexpr uint32_t kMixOff = kSettled;
  constexpr uint32_t kMixOn = kMixOff + 4 * kMixGlide;
  constexpr uint32_t kFirstMs = 44;
  for (const EffectCase& effect : kEffects) {
    SCOPED_TRACE(effect.name);
    const auto controls = effect.controls;
    RenderScript bypassed = chord_script();
    bypassed.change(kMixOff, [controls](VornikelParams& p) { controls(p.fx).mix->set_plain(0.0f); });
    RenderScript script = bypassed;
    script.change(kMixOn, [controls](VornikelParams& p) { controls(p.fx).mix->set_plain(kMix); });
    RenderFixture fixture = full_rack_fixture();
    const StereoRender out = fixture.render(script, kMixOn + 2 * kTenMs);
    const StereoRender reference = full_rack_fixture().render(bypassed, kMixOn + kFirstMs);
    expect_finite_and_unclamped(out);
    const std::pair<const std::vector<float>*, const std::vector<float>*> channels[] = {
        {&out.left, &reference.left}, {&out.right, &reference.right}};
    for (const auto& [channel, bypass] : channels) {
      // The glide to 0 ends in the bypass; the glide back starts on the first sample.
      EXPECT_LT(click_ratio(*channel, kMixOff, kMixGlide + 1), kClickRatio) << "mix to 0";
      EXPECT_LT(click_ratio(*channel, kMixOn, kTenMs + 1), kClickRatio) << "mix back";
      EXPECT_LT(relative_difference(*channel, *bypass, kMixOn, kFirstMs), kRestartDifference) << "restart";
    }
  }
}

}  // namespace
}  // namespace vornikel
