#include "drevolt/synthesis/continental/continental_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "drevolt/random.h"
#include "drevolt/synthesis/busbar/tone_generator.h"
#include "tests/drevolt/synthesis/setting_change_check.h"
#include "tests/support/float_values.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kContinentalRate = 48000.0f;
using test_support::kNaN;
using test_support::kInf;
constexpr ContactTiming kTiming{0.4f, 0.0005f, 0.004f};

ContinentalVoicing voicing_with_sliders(std::array<float, 6> sliders) {
  ContinentalVoicing voicing;
  voicing.slider_levels = sliders;
  return voicing;
}

// A Continental model fed by its own tone generator, as the engine feeds it.
struct ContinentalRig {
  ToneGenerator generator{kToneGeneratorConfig, four_letter_tag("comb"), kContinentalRate};
  ContinentalModel model{kContinentalRate};

  void press(std::size_t first_key, std::size_t count) {
    for (std::size_t key = first_key; key < first_key + count; ++key) model.manual.press_key(key, 0.8f, kTiming);
  }
  std::vector<float> render(std::size_t samples, const ContinentalVoicing& voicing) {
    std::vector<float> out(samples);
    for (float& sample : out) {
      generator.step(0.0f);
      sample = model.render(generator.tones(), voicing);
    }
    return out;
  }
};

std::vector<float> chord_render(const ContinentalVoicing& voicing, std::size_t samples = 9600) {
  ContinentalRig rig;
  rig.press(20, 3);
  return rig.render(samples, voicing);
}

TEST(ContinentalModel, SilentWithAllSlidersDownOrBothOutputSlidersDown) {
  const std::array<float, 6> cases[] = {{0, 0, 0, 0, 0, 0}, {8, 8, 8, 8, 0, 0}};
  for (const auto& sliders : cases) {
    SCOPED_TRACE(std::to_string(sliders[0]));
    const std::vector<float> out = chord_render(voicing_with_sliders(sliders));
    EXPECT_TRUE(test_support::is_exact_silence(out));
  }
  // Either output slider alone sounds.
  EXPECT_GT(test_support::rms(chord_render(voicing_with_sliders({0, 8, 0, 0, 8, 0}))), 0.001);
  EXPECT_GT(test_support::rms(chord_render(voicing_with_sliders({0, 8, 0, 0, 0, 8}))), 0.001);
}

// A slider above 8 sounds as 8; negative, NaN and infinite values as 0. Each slider in turn.
TEST(ContinentalModel, SliderValuesOutsideTheRangeActAsTheNearestEnd) {
  struct Case {
    float value;
    float acts_as;
  };
  const Case cases[] = {{9.0f, 8.0f}, {1000.0f, 8.0f}, {-1.0f, 0.0f}, {kNaN, 0.0f}, {kInf, 0.0f}, {-kInf, 0.0f}};
  for (std::size_t slider = 0; slider < 6; ++slider) {
    for (const Case& c : cases) {
      SCOPED_TRACE("slider " + std::to_string(slider + 1) + " at " + std::to_string(c.value));
      std::array<float, 6> sliders{0, 4, 0, 0, 4, 4};
      sliders[slider] = c.value;
      std::array<float, 6> expected = sliders;
      expected[slider] = c.acts_as;
      EXPECT_EQ(chord_render(voicing_with_sliders(sliders), 2400), chord_render(voicing_with_sliders(expected), 2400));
    }
  }
}

TEST(ContinentalModel, SliderLawIsLinearWithTheConstantCurve) {
  EXPECT_EQ(slider_level(4.0f, 1.0f), 0.5f);
  EXPECT_EQ(slider_level(8.0f, 2.0f), 1.0f);
  EXPECT_EQ(slider_level(4.0f, 2.0f), 0.25f);
  EXPECT_EQ(slider_level(4.0f, 100.0f), 0.0625f);  // the curve is clamped to 4
  EXPECT_EQ(slider_level(4.0f, kNaN), 0.5f);       // a NaN curve counts as 1
}

// The IV slider feeds the four mixture busbars at 0.35 each.
TEST(ContinentalModel, MixtureSliderFeedsTheFourUpperBusbars) {
  ContinentalRig rig;
  rig.render(9600, voicing_with_sliders({0, 0, 0, 8, 0, 8}));
  // In single precision the 10 ms glide stalls within about 2e-5 of its target.
  const std::array<float, 7> expected{0, 0, 0, 0.35f, 0.35f, 0.35f, 0.35f};
  for (std::size_t b = 0; b < expected.size(); ++b) EXPECT_NEAR(rig.model.busbar_levels()[b], expected[b], 3e-5f) << b;
}

TEST(ContinentalModel, KeyLoadGainFollowsTheNumberOfHeldKeys) {
  struct Case {
    std::size_t keys;
    float db;
  };
  const Case cases[] = {
      {0, 0.0f}, {1, 0.0f}, {2, 0.4f * -1.1598f}, {3, 0.4f * -2.0291f}, {10, 0.4f * -4.9998f}, {12, 0.4f * -4.9998f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ContinentalRig rig;
    rig.press(10, c.keys);
    rig.render(9600, voicing_with_sliders({0, 8, 0, 0, 0, 8}));
    EXPECT_NEAR(rig.model.key_load_gain(), std::pow(10.0f, c.db / 20.0f), 3e-5f);  // the glide's stall
  }
}

TEST(ContinentalModel, LowCutBypassesBelow20HzAndLimitsItsCutoff) {
  auto with_low_cut = [](float hz) {
    ContinentalVoicing voicing = voicing_with_sliders({8, 8, 0, 0, 0, 8});
    voicing.low_cut_hz = hz;
    return chord_render(voicing, 4800);
  };
  const std::vector<float> bypassed = with_low_cut(0.0f);
  EXPECT_EQ(with_low_cut(19.9f), bypassed);
  EXPECT_EQ(with_low_cut(kNaN), bypassed);
  EXPECT_NE(with_low_cut(20.0f), bypassed);
  EXPECT_EQ(with_low_cut(5000.0f), with_low_cut(1000.0f));
}

// The low cut is a high-pass: a low tone loses far more level than a high one.
TEST(ContinentalModel, LowCutRemovesTheLowTones) {
  auto level = [](std::size_t key, float cut_hz) {
    ContinentalRig rig;
    rig.model.manual.press_key(key, 0.8f, kTiming);
    ContinentalVoicing voicing = voicing_with_sliders({0, 8, 0, 0, 0, 8});
    voicing.low_cut_hz = cut_hz;
    voicing.reed_tilt_amount = 0.0f;
    const std::vector<float> out = rig.render(24000, voicing);
    return test_support::rms(std::span(out).subspan(12000));
  };
  // Key 0 is note 36 (65 Hz); key 48 is note 84 (1047 Hz).
  EXPECT_LT(level(0, 400.0f) / level(0, 0.0f), 0.5);
  EXPECT_GT(level(48, 400.0f) / level(48, 0.0f), 0.9);
}

// A new corner rebuilds the circuit once; the companion currents move with the conductances,
// so a held note goes on without a step: the output glides to the brighter tone, its change
// at the rebuild below the largest the note itself makes at the new corner, and no single
// sample stands out from the next.
TEST(ContinentalModel, FluteCornerChangeOnAHeldNoteMakesNoStep) {
  ContinentalRig rig;
  rig.press(24, 1);
  ContinentalVoicing voicing = voicing_with_sliders({0, 8, 0, 0, 8, 0});
  const std::vector<float> before = rig.render(24000, voicing);
  EXPECT_EQ(rig.model.last_flute_hz(), 150.0f);
  const double c_150 = rig.model.flute_circuit().c1;

  voicing.flute_corner_hz = 1000.0f;
  const std::vector<float> after = rig.render(24000, voicing);
  EXPECT_EQ(rig.model.last_flute_hz(), 1000.0f);
  EXPECT_NEAR(rig.model.flute_circuit().c1, c_150 * 0.15, c_150 * 1e-6);

  const double note_step = test_support::largest_step(std::span(after).subspan(12000));
  const double change_step = std::fabs(after[0] - before.back());
  EXPECT_LT(change_step, note_step);
  EXPECT_LT(change_step, 1.5 * std::fabs(after[1] - after[0]));
}

TEST(ContinentalModel, NonFiniteCornerLeavesTheCircuit) {
  ContinentalRig rig;
  ContinentalVoicing voicing = voicing_with_sliders({0, 8, 0, 0, 8, 0});
  voicing.flute_corner_hz = kNaN;
  rig.render(10, voicing);
  EXPECT_EQ(rig.model.last_flute_hz(), 150.0f);
  EXPECT_DOUBLE_EQ(rig.model.flute_circuit().c1, 2.3050262143442524e-08);
}

TEST(ContinentalModel, ClearSilencesAtOnceAndTheNextPressStartsFromSilence) {
  ContinentalRig rig;
  rig.press(30, 4);
  const ContinentalVoicing voicing = voicing_with_sliders({8, 8, 8, 8, 8, 8});
  EXPECT_GT(test_support::rms(rig.render(4800, voicing)), 0.001);
  rig.model.clear();
  EXPECT_EQ(rig.model.key_load_gain(), 1.0f);
  EXPECT_TRUE(test_support::is_exact_silence(rig.render(4800, voicing)));
  rig.press(30, 1);
  const std::vector<float> again = rig.render(4800, voicing);
  EXPECT_EQ(again.front(), 0.0f);
  EXPECT_GT(test_support::rms(again), 0.001);
}

// Each setting's level or gain follows a change on a held chord: once the glide is over the
// output is where a model that had the new setting from the start is.
TEST(ContinentalModel, SettingChangedOnAHeldChordEndsWhereItWouldHaveStarted) {
  struct Case {
    const char* name;
    void (*change)(ContinentalVoicing&);
  };
  const Case cases[] = {
      {"16' slider", [](ContinentalVoicing& v) { v.slider_levels[0] = 3.0f; }},
      {"IV slider", [](ContinentalVoicing& v) { v.slider_levels[3] = 7.0f; }},
      {"flute slider", [](ContinentalVoicing& v) { v.slider_levels[4] = 2.0f; }},
      {"reed slider", [](ContinentalVoicing& v) { v.slider_levels[5] = 3.0f; }},
      {"8' trim", [](ContinentalVoicing& v) { v.slider_trims_db[1] = -9.0f; }},
      {"level curve", [](ContinentalVoicing& v) { v.level_curve = 2.0f; }},
      {"flute gain", [](ContinentalVoicing& v) { v.flute_gain_db = 6.0f; }},
      {"key load", [](ContinentalVoicing& v) { v.key_load_amount = 1.0f; }},
  };
  const ContinentalVoicing before = voicing_with_sliders({8, 6, 4, 2, 5, 7});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContinentalVoicing after = before;
    c.change(after);
    ContinentalRig changed;
    ContinentalRig constant;
    changed.press(20, 3);
    constant.press(20, 3);
    const std::vector<float> unchanged = changed.render(4800, before);
    const std::vector<float> from_start = constant.render(4800, after);
    const std::vector<float> got = changed.render(19200, after);
    const std::vector<float> want = constant.render(19200, after);
    synthesis_test::expect_heard_then_equal(unchanged, from_start, got, want);
  }
}

// Settings that stay put let the levels rest without a smoothing step; a model whose settings
// differ in bits every sample (a trim's zero flipping sign, the same gain) steps them every
// sample. Both give the same bits through slider moves, held keys changing and glides ending:
// each change is followed by a block long enough for every glide to end.
TEST(ContinentalModel, RestingLevelsRenderTheBitsOfASmoothingStepEverySample) {
  enum class Change { kPress, kRelease, kSlider, kMixture, kCurve };
  const Change changes[] = {Change::kPress,   Change::kPress,  Change::kSlider, Change::kPress, Change::kMixture,
                            Change::kRelease, Change::kCurve,  Change::kPress,  Change::kSlider, Change::kRelease};
  ContinentalRig resting;
  ContinentalRig stepping;
  ContinentalVoicing voicing = voicing_with_sliders({8, 6, 4, 2, 5, 7});
  uint32_t seed = 20261217;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::vector<float> got;
  std::vector<float> want;
  for (std::size_t block = 0; block < 40; ++block) {
    seed = xorshift32(seed);
    const std::size_t key = 10 + block;  // each press a key of its own, released in turn
    switch (changes[block % std::size(changes)]) {
      case Change::kPress:
        for (ContinentalRig* rig : {&resting, &stepping}) rig->model.manual.press_key(key, 0.8f, kTiming);
        break;
      case Change::kRelease:
        for (ContinentalRig* rig : {&resting, &stepping}) rig->model.manual.release_key(key - 5, kTiming);
        break;
      case Change::kSlider: voicing.slider_levels[seed % 6] = static_cast<float>(seed / 6 % 9); break;
      case Change::kMixture: voicing.mixture_weights[seed % 4] = 2.0f * unit_from_draw(seed); break;
      case Change::kCurve: voicing.level_curve = 0.25f + 3.75f * unit_from_draw(seed); break;
    }
    for (std::size_t i = 0; i < 4800; ++i) {
      ContinentalVoicing flipped = voicing;
      flipped.slider_trims_db[0] = i % 2 == 0 ? 0.0f : -0.0f;
      resting.generator.step(0.0f);
      stepping.generator.step(0.0f);
      got.push_back(resting.model.render(resting.generator.tones(), voicing));
      want.push_back(stepping.model.render(stepping.generator.tones(), flipped));
    }
  }
  ASSERT_GT(resting.model.manual.held_count(), 2u);
  ASSERT_GT(test_support::rms(want), 0.001);
  for (std::size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want[i])) << "sample " << i;
  }
}

TEST(ContinentalModel, FullChordWithEverySliderStaysFinite) {
  ContinentalRig rig;
  rig.press(0, 61);
  const std::vector<float> out = rig.render(9600, voicing_with_sliders({8, 8, 8, 8, 8, 8}));
  EXPECT_EQ(test_support::count_non_finite(out), 0u);
  EXPECT_GT(test_support::rms(out), 0.001);
}

}  // namespace
}  // namespace drevolt
