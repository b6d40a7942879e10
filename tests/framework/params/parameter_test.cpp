/*
 * Exercises the four parameter kinds through the ways a value gets in (plain, normalized, text,
 * modulation) and out (value, text, smoothed steps). A setter clamps or snaps before storing, and
 * the smoother picks up the stored value when it is next stepped. The smoothing tests use a rate
 * of 1000 Hz, where one millisecond is one step, and take one step first so that the reset left by
 * the rate change is used up.
 */
#include "framework/params/parameter_ref.h"
#include "tests/support/float_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace framework {
namespace {

using test_support::kNaN;
using test_support::kInf;

// Shared fixture with a skewed range, a glide and its own text converters, so that tests can tell
// converter behaviour from the default parsing.
FloatParameter cutoff() {
  return FloatParameter("Cutoff", 2000.0f,
                        {.range = ValueRange::skewed(20.0f, 20000.0f, 0.25f),
                         .smoothing = SmoothingKind::linear(20.0f),
                         .text = hz_khz_text(0),
                         .parse = hz_khz_parse()});
}

TEST(FloatParameterTest, StartsAtItsDefault) {
  FloatParameter p = cutoff();
  EXPECT_EQ(p.plain(), 2000.0f);
  EXPECT_EQ(p.default_plain(), 2000.0f);
  EXPECT_FLOAT_EQ(p.normalized(), p.range().normalize(2000.0f));
  EXPECT_EQ(p.smoothed_value(), 2000.0f);
  EXPECT_EQ(p.kind(), ParameterKind::Float);
}

TEST(FloatParameterTest, ClampsAndIgnoresNonFiniteValues) {
  FloatParameter p = cutoff();
  // An out-of-range value is accepted and clamped, so the setter returns true. False is kept for
  // non-finite input, which leaves the stored value as it was.
  EXPECT_TRUE(p.set_plain(1.0e9f));
  EXPECT_EQ(p.plain(), 20000.0f);
  EXPECT_EQ(p.normalized(), 1.0f);
  EXPECT_TRUE(p.set_normalized(-3.0f));
  EXPECT_EQ(p.plain(), 20.0f);
  for (float bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(p.set_plain(bad));
    EXPECT_FALSE(p.set_normalized(bad));
    EXPECT_EQ(p.plain(), 20.0f);
  }
}

TEST(FloatParameterTest, StepSizeSnapsEveryWayIn) {
  // The default is snapped too: 0.33 / 0.25 = 1.32 rounds to 1 step, giving 0.25. Likewise 0.6 is
  // 2.4 steps and gives 0.5, and 0.9 is 3.6 steps and gives 1.0.
  FloatParameter p("Steps", 0.33f, {.range = ValueRange::linear(0.0f, 1.0f), .step = 0.25f});
  EXPECT_EQ(p.plain(), 0.25f);
  EXPECT_EQ(p.step_count(), 4u);
  p.set_normalized(0.6f);
  EXPECT_EQ(p.plain(), 0.5f);
  p.set_plain(0.9f);
  EXPECT_EQ(p.plain(), 1.0f);
}

TEST(FloatParameterTest, ParsesWithItsConverterOrADecimalWithTheUnit) {
  FloatParameter with_parser = cutoff();
  EXPECT_EQ(with_parser.parse_text("2.0 kHz"), 2000.0f);
  EXPECT_EQ(with_parser.parse_text("50 kHz"), 20000.0f);  // clamped
  EXPECT_EQ(with_parser.parse_text("warm"), std::nullopt);

  // With no parse converter the text must be a decimal, optionally followed by this unit in either
  // case. A different unit is refused, and so is 1e300, which does not fit a float; it is not
  // clamped to 12.
  FloatParameter rate("Rate", 4.5f, {.range = ValueRange::linear(0.5f, 12.0f), .unit = " Hz", .text = rounded_text(1)});
  EXPECT_EQ(rate.value_text(4.5f), "4.5");
  EXPECT_EQ(rate.parse_text("4.5 Hz"), 4.5f);
  EXPECT_EQ(rate.parse_text("4.5hz"), 4.5f);
  EXPECT_EQ(rate.parse_text(" 7 "), 7.0f);
  EXPECT_EQ(rate.parse_text("4.5 ct"), std::nullopt);
  EXPECT_EQ(rate.parse_text("1e300"), std::nullopt);
}

TEST(FloatParameterTest, SmootherGlidesToEachChange) {
  // 4 ms at 1000 Hz is 4 steps, so a move from 0 to 1 advances by 0.25 a step.
  FloatParameter p("Mix", 0.0f, {.smoothing = SmoothingKind::linear(4.0f)});
  p.set_sample_rate(1000.0f);
  EXPECT_EQ(p.smoothed_next(), 0.0f);  // takes the reset of set_sample_rate
  p.set_plain(1.0f);
  EXPECT_FLOAT_EQ(p.smoothed_next(), 0.25f);
  EXPECT_FLOAT_EQ(p.smoothed_next(), 0.5f);
  p.set_plain(0.5f);  // retarget from where the glide is
  EXPECT_EQ(p.smoothed_next(), 0.5f);
  EXPECT_EQ(p.smoothed_value(), 0.5f);
}

TEST(FloatParameterTest, ResetRequestJumpsAtTheNextStep) {
  FloatParameter p("Mix", 0.0f, {.smoothing = SmoothingKind::linear(100.0f)});
  p.set_sample_rate(1000.0f);
  // Uses up the reset from set_sample_rate. Left pending, it would make the later jump happen even
  // without the explicit request.
  p.smoothed_next();
  p.set_plain(0.8f);
  p.request_smoother_reset();
  // The reset is only a request: the smoother has not moved yet.
  EXPECT_EQ(p.smoothed_value(), 0.0f);
  // The glide would need 100 steps to get here; the pending request makes the first one land on
  // the target.
  EXPECT_EQ(p.smoothed_next(), 0.8f);
  EXPECT_EQ(p.smoothed_next(), 0.8f);
}

TEST(FloatParameterTest, UnsmoothedParameterFollowsAtOnce) {
  FloatParameter p("Time", 0.3f, {.range = ValueRange::linear(0.02f, 2.0f)});
  p.set_plain(1.5f);
  EXPECT_EQ(p.smoothed_next(), 1.5f);
}

TEST(FloatParameterTest, HostModulationOffsetsTheNormalizedValue) {
  FloatParameter p("Mix", 0.5f, {.smoothing = SmoothingKind::none()});
  // Modulation is an offset on top of the stored value: 0.5 + 0.25 = 0.75, while plain() stays
  // 0.5. The sum is clamped to the range, and a NaN offset is refused with the earlier one kept.
  EXPECT_TRUE(p.set_modulation(0.25f));
  EXPECT_EQ(p.plain(), 0.5f);
  EXPECT_EQ(p.value(), 0.75f);
  EXPECT_EQ(p.smoothed_next(), 0.75f);
  p.set_modulation(2.0f);
  EXPECT_EQ(p.value(), 1.0f);
  EXPECT_FALSE(p.set_modulation(kNaN));
  EXPECT_EQ(p.value(), 1.0f);
}

TEST(FloatParameterTest, AudioThreadSeesChangesFromAnotherThread) {
  FloatParameter p("Mix", 0.0f, {.smoothing = SmoothingKind::none()});
  // The writer only ever raises the value, so the reader may miss steps but must not see the value
  // fall.
  std::thread writer([&p] {
    for (int i = 1; i <= 1000; ++i) p.set_plain(static_cast<float>(i) / 1000.0f);
  });
  float last = 0.0f;
  // The loop is bounded and may end before the writer does, so the final value is checked only
  // after the join.
  for (int i = 0; i < 100000 && last < 1.0f; ++i) {
    const float value = p.smoothed_next();
    EXPECT_GE(value, last);
    last = value;
  }
  writer.join();
  EXPECT_EQ(p.smoothed_next(), 1.0f);
}

TEST(IntParameterTest, RoundsClampsAndShowsWholeNumbers) {
  IntParameter p("Octave", 0, IntRange(-2, 2), kFlagNonAutomatable);
  EXPECT_EQ(p.flags(), kFlagNonAutomatable);
  EXPECT_EQ(p.step_count(), 4u);
  EXPECT_FLOAT_EQ(p.normalized(), 0.5f);
  p.set_plain(1.6f);
  EXPECT_EQ(p.value(), 2);
  // 0.3 of 4 steps is 1.2, which rounds to 1 and gives -2 + 1 = -1. The stored value is the whole
  // number, so normalized() then reads 0.25 and not 0.3.
  p.set_normalized(0.3f);
  EXPECT_EQ(p.value(), -1);
  EXPECT_FLOAT_EQ(p.normalized(), 0.25f);
  EXPECT_EQ(p.value_text(-2.0f), "-2");
  EXPECT_EQ(p.parse_text("-2"), -2.0f);
  // Parsed text is clamped like any other input: 7 becomes the maximum, 2.
  EXPECT_EQ(p.parse_text(" 7"), 2.0f);
  EXPECT_EQ(p.parse_text("two"), std::nullopt);
}

TEST(BoolParameterTest, IsOnOrOff) {
  BoolParameter p("Vibrato", false);
  EXPECT_FALSE(p.value());
  EXPECT_EQ(p.step_count(), 1u);
  p.set_normalized(0.7f);
  EXPECT_TRUE(p.value());
  EXPECT_EQ(p.plain(), 1.0f);
  EXPECT_EQ(p.value_text(1.0f), "On");
  EXPECT_EQ(p.value_text(0.0f), "Off");
  EXPECT_EQ(p.parse_text(" on "), 1.0f);
  EXPECT_EQ(p.parse_text("OFF"), 0.0f);
  EXPECT_EQ(p.parse_text("yes"), std::nullopt);
}

TEST(EnumParameterTest, ShowsDisplayNamesAndFindsStableIds) {
  EnumParameter p("Bass Level", 2, {"P", "Mf", "F"}, {"p", "mf", "f"});
  EXPECT_EQ(p.value(), 2);
  EXPECT_EQ(p.variant_count(), 3u);
  // Three variants have two steps between them, so normalized 0.5 is index 1.
  EXPECT_EQ(p.step_count(), 2u);
  EXPECT_EQ(p.max_plain(), 2.0f);
  EXPECT_EQ(p.value_text(1.0f), "Mf");
  EXPECT_EQ(p.variant_id(1), "mf");
  EXPECT_EQ(p.index_of_id("f"), 2);
  // Ids are matched with their case: F is the display name of the last variant, but its id is f.
  EXPECT_EQ(p.index_of_id("F"), std::nullopt);
  EXPECT_EQ(p.parse_text("mf"), 1.0f);
  EXPECT_EQ(p.parse_text("ff"), std::nullopt);
  p.set_normalized(0.5f);
  EXPECT_EQ(p.value(), 1);
  p.set_plain(9.0f);
  EXPECT_EQ(p.value(), 2);
}

TEST(ParameterRefTest, KnowsItsKind) {
  FloatParameter f = cutoff();
  IntParameter i("Octave", 0, IntRange(-2, 2));
  BoolParameter b("On", true);
  EnumParameter e("Model", 0, {"Continental", "Compact"}, {"continental", "compact"});
  // The numbers are checked as well as the names, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(ParameterRef(f).kind()), 0);
  EXPECT_EQ(static_cast<int>(ParameterRef(i).kind()), 1);
  EXPECT_EQ(static_cast<int>(ParameterRef(b).kind()), 2);
  EXPECT_EQ(static_cast<int>(ParameterRef(e).kind()), 3);
  EXPECT_EQ(ParameterRef(f).as_float(), &f);
  // An accessor for another kind gives null, which lets callers probe a reference without checking
  // kind() first.
  EXPECT_EQ(ParameterRef(f).as_int(), nullptr);
  EXPECT_EQ(ParameterRef(e).as_enum(), &e);
}

}  // namespace
}  // namespace framework
