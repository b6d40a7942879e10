/*
 * Checks the values a ToneGenerator derives from its tag, rate and setters, read through its
 * getters without stepping it. Construction fixes the saw tables and start phases; the setters
 * then move the phase increments, pulse offsets and filter coefficients, each with its own rule
 * for values out of range or not finite. Expected increments are recomputed in double and
 * truncated to uint32_t, so they are compared exactly.
 */
#include "drevolt/synthesis/busbar/tone_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "drevolt/random.h"

namespace drevolt {
namespace {

constexpr uint64_t kTag = four_letter_tag("comb");
// One full turn of a 32-bit phase, 2^32. Frequency over sample rate times this is the phase step
// per sample; a phase divided by it is a fraction of a cycle.
constexpr double kTurn = 4294967296.0;

// The default rate matches the 48000.0 written into the expected increments and coefficients
// below.
ToneGenerator make_generator(float rate = 48000.0f) {
  return ToneGenerator(kToneGeneratorConfig, kTag, rate);
}

// The partial count halves, rounded down, with each octave as the fundamental doubles. The band
// limit is the lower of 0.45 times the rate and 20000 Hz: 44100 Hz gives 19845 and so 260 partials
// at the bottom, while 48000 and 96000 Hz share 20000 and 262.
TEST(ToneGenerator, TablesFollowTheBandLimitAt44100And48000) {
  struct Case {
    float rate;
    std::array<uint32_t, 9> partials;
  };
  // Powers of two, so that a shift turns the 32-bit phase into an index, by 20 bits for 4096
  // samples.
  const std::array<uint32_t, 9> lengths = {16384, 8192, 4096, 2048, 2048, 2048, 2048, 2048, 2048};
  const Case cases[] = {{44100.0f, {260, 130, 65, 32, 16, 8, 4, 2, 1}},
                        {48000.0f, {262, 131, 65, 32, 16, 8, 4, 2, 1}},
                        {96000.0f, {262, 131, 65, 32, 16, 8, 4, 2, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const ToneGenerator generator = make_generator(c.rate);
    ASSERT_EQ(generator.tables().size(), 9u);
    for (std::size_t octave = 0; octave < 9; ++octave) {
      SCOPED_TRACE(octave);
      EXPECT_EQ(generator.tables()[octave].partials(), c.partials[octave]);
      EXPECT_EQ(generator.tables()[octave].length(), lengths[octave]);
    }
  }
}

// The tables are built with subnormals on, and the render runs with them flushed: a subnormal
// sample, or a subnormal step from one sample to the next (which the render takes as next minus
// this one), would read otherwise there than here. From 44444 Hz up every rate builds the
// tables of 48000 Hz.
TEST(ToneGenerator, NoTableSampleAndNoStepToTheNextIsSubnormal) {
  // 0.45 times 44444.4 is 20000, where the band limit stops following the rate, so 48000 stands
  // for all higher rates.
  for (const float rate : {8000.0f, 11025.0f, 16000.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f}) {
    const ToneGenerator generator = make_generator(rate);
    for (std::size_t octave = 0; octave < generator.tables().size(); ++octave) {
      SCOPED_TRACE(std::to_string(rate) + " Hz, octave " + std::to_string(octave));
      const SawTable& table = generator.tables()[octave];
      const float* values = table.values();
      // The first sample is repeated after the last, so values[i + 1] below stays in bounds at the
      // last index and covers the step across the wrap.
      ASSERT_EQ(values[table.length()], values[0]);
      std::size_t subnormal = 0;
      for (std::size_t i = 0; i < table.length(); ++i) {
        if (std::fpclassify(values[i]) == FP_SUBNORMAL) ++subnormal;
        // Two normal neighbours can still differ by a subnormal amount, so the step is classified
        // separately.
        if (std::fpclassify(values[i + 1] - values[i]) == FP_SUBNORMAL) ++subnormal;
      }
      EXPECT_EQ(subnormal, 0u);
    }
  }
}

TEST(ToneGenerator, RatesBelow8000BuildAsFor8000) {
  for (float rate : {4000.0f, 0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(rate);
    const ToneGenerator low = make_generator(rate);
    const ToneGenerator floor = make_generator(8000.0f);
    EXPECT_EQ(low.sample_rate(), 8000.0);
    // Increments depend on the rate, so equal ones show that the raised rate is used in the
    // arithmetic and not merely reported.
    EXPECT_EQ(low.increments(), floor.increments());
    for (std::size_t octave = 0; octave < 9; ++octave) {
      EXPECT_EQ(low.tables()[octave].partials(), floor.tables()[octave].partials());
    }
  }
}

// Each pitch class starts at the upper 32 bits of a hash of the tag and its number, so the same
// tag repeats the same phases and a different tag gives others.
TEST(ToneGenerator, StartPhasesComeFromTheTag) {
  const ToneGenerator generator = make_generator();
  for (std::size_t k = 0; k < 12; ++k) {
    EXPECT_EQ(generator.phases()[k], static_cast<uint32_t>(splitmix64(kTag ^ (k + 1)) >> 32));
  }
  const ToneGenerator other(kToneGeneratorConfig, four_letter_tag("cont"), 48000.0f);
  EXPECT_NE(other.phases(), generator.phases());
}

// The twelve increments belong to octave 0. Pitch class 9 is 55 Hz there: 55 / 48000 of a turn is
// 4921316.69, truncated to 4921316.
TEST(ToneGenerator, IncrementsGiveTheEqualTemperedScale) {
  const ToneGenerator generator = make_generator();
  EXPECT_EQ(generator.tuning_hz(), 440.0);
  for (std::size_t pc = 0; pc < 12; ++pc) {
    const double hz = 32.70319566257483 * std::exp2(pc / 12.0);
    EXPECT_EQ(generator.increments()[pc], static_cast<uint32_t>(hz / 48000.0 * kTurn));
  }
}

TEST(ToneGenerator, SetTuningClampsAndIgnoresNonFinite) {
  ToneGenerator generator = make_generator();
  generator.set_tuning(500.0f);
  EXPECT_EQ(generator.tuning_hz(), 480.0);
  generator.set_tuning(300.0f);
  EXPECT_EQ(generator.tuning_hz(), 400.0);
  // 466 is neither a limit nor the default, so a NaN that restored 440 or an infinity clamped to
  // 480 would show below.
  generator.set_tuning(466.0f);
  EXPECT_EQ(generator.tuning_hz(), 466.0);
  const auto increments = generator.increments();
  generator.set_tuning(std::nanf(""));
  generator.set_tuning(std::numeric_limits<float>::infinity());
  EXPECT_EQ(generator.tuning_hz(), 466.0);
  EXPECT_EQ(generator.increments(), increments);
  // A tuning of 480 raises every increment by 480/440.
  generator.set_tuning(480.0f);
  // Pitch class 9 goes from 55 Hz to 60 Hz.
  const double a4 = 32.70319566257483 * std::exp2(9.0 / 12.0) * 480.0 / 440.0;
  EXPECT_EQ(generator.increments()[9], static_cast<uint32_t>(a4 / 48000.0 * kTurn));
}

// Unlike the tuning, an offset that is not finite does not keep its old value: it becomes 0, and
// minus infinity is not clamped to -50.
TEST(ToneGenerator, SetNoteOffsetsClampsAndZeroesNonFinite) {
  ToneGenerator generator = make_generator();
  std::array<float, 12> offsets{};
  offsets[0] = 70.0f;
  offsets[1] = -80.0f;
  offsets[2] = std::nanf("");
  offsets[3] = 25.0f;
  offsets[4] = -std::numeric_limits<float>::infinity();
  generator.set_note_offsets(offsets);
  const std::array<float, 12> expected = {50.0f, -50.0f, 0.0f, 25.0f, 0.0f, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(generator.note_offsets(), expected);
  // The 70 cents requested count as 50, a factor of about 1.0293, which takes 32.70 Hz to about
  // 33.66 Hz.
  const double c_plus_50 = 32.70319566257483 * std::exp2(50.0 / 1200.0);
  EXPECT_EQ(generator.increments()[0], static_cast<uint32_t>(c_plus_50 / 48000.0 * kTurn));
}

// The spread tilts the width linearly about octave 4: width 0.5 with spread 0.4 runs from 0.3 in
// octave 0 to 0.7 in octave 8, in steps of 0.05. Widths of 0 and 1 are held at 0.05 and 0.95.
TEST(ToneGenerator, SetPulseWidthClampsAndTiltsWithSpread) {
  struct Case {
    float width, spread;
    std::array<float, 9> expected;  // fraction of a turn per octave
  };
  const Case cases[] = {
      {0.0f, 0.0f, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}},
      {1.0f, 0.0f, {0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f}},
      {0.5f, 0.4f, {0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " spread " << c.spread);
    ToneGenerator generator = make_generator();
    generator.set_pulse_width(c.width, c.spread);
    for (std::size_t octave = 0; octave < 9; ++octave) {
      SCOPED_TRACE(octave);
      EXPECT_NEAR(generator.pulse_offsets()[octave] / kTurn, c.expected[octave], 1e-6);
    }
  }
  ToneGenerator generator = make_generator();
  EXPECT_EQ(generator.pulse_offsets()[0], 0x80000000u);  // built with width 0.5
  generator.set_pulse_width(std::nanf(""), 0.0f);
  // One bad argument rejects the whole call: the valid width 0.3 is not applied either.
  generator.set_pulse_width(0.3f, std::numeric_limits<float>::infinity());
  EXPECT_EQ(generator.pulse_offsets()[0], 0x80000000u);
}

TEST(ToneGenerator, SetToneFilterClampsTheRatioAndOnlyNonPositiveSwitchesOff) {
  ToneGenerator generator = make_generator();
  EXPECT_FALSE(generator.filter_on());
  struct Case {
    float ratio;
    bool on;
    float stored;
  };
  const Case cases[] = {{0.03f, true, 0.03f},
                        {0.0001f, true, 0.001f},
                        {5000.0f, true, 1000.0f},
                        {-1.0f, false, 0.0f},
                        {0.0f, false, 0.0f}};
  // The rows share one generator, so the ratio of -1 arrives while the filter is on and really has
  // to switch it off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    generator.set_tone_filter(c.ratio);
    EXPECT_EQ(generator.filter_on(), c.on);
    EXPECT_EQ(generator.filter_ratio(), c.stored);
  }
  generator.set_tone_filter(0.5f);
  // NaN leaves the filter as it was. OrganEngine turns a NaN ratio into 0 before the setter, so
  // there it switches the filter off instead.
  generator.set_tone_filter(std::nanf(""));
  EXPECT_TRUE(generator.filter_on());
  EXPECT_EQ(generator.filter_ratio(), 0.5f);
}

// The cutoff is the ratio times the tone's own frequency: the lowest tone, 32.7 Hz, gets about
// 0.98 Hz and a coefficient near 0.000128.
TEST(ToneGenerator, FilterCoefficientsFollowEachTonesOwnFrequency) {
  ToneGenerator generator = make_generator();
  generator.set_tone_filter(0.03f);
  for (std::size_t octave : {0u, 4u, 8u}) {
    for (std::size_t pc : {0u, 11u}) {
      const double hz = generator.nominal_hz(octave, pc);
      const auto expected =
          static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * 0.03f * hz / 48000.0));
      EXPECT_FLOAT_EQ(generator.filter_coeffs()[tone_slot(octave, pc)], expected);
    }
  }
  // Slot 0 and slots 109 to 111 carry no tone, so their coefficient stays 1 whatever the ratio.
  for (std::size_t silent : {0u, 109u, 110u, 111u}) EXPECT_EQ(generator.filter_coeffs()[silent], 1.0f);
  // Retuning moves the cutoffs with the tones.
  const float before = generator.filter_coeffs()[tone_slot(4, 9)];
  // This tone rises from 880 to 960 Hz and its cutoff from 26.4 to 28.8 Hz, with no new call to
  // set_tone_filter.
  generator.set_tuning(480.0f);
  EXPECT_GT(generator.filter_coeffs()[tone_slot(4, 9)], before);
}

}  // namespace
}  // namespace drevolt
