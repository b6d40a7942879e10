// Measurements on the rendered tone vector: pitch, phase lock across octaves, band limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "drevolt/random.h"
#include "drevolt/synthesis/busbar/tone_generator.h"
#include "drevolt/synthesis/busbar/vibrato.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

using Slots = std::array<std::vector<float>, kToneSlots>;

// Runs the generator for `frames` samples with a fixed vibrato factor and records every slot.
Slots render_tones(ToneGenerator& generator, std::size_t frames, float vibrato = 0.0f) {
  Slots slots;
  for (auto& slot : slots) slot.reserve(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    generator.step(vibrato);
    for (std::size_t t = 0; t < kToneSlots; ++t) slots[t].push_back(generator.tones()[t]);
  }
  return slots;
}

double expected_hz(int note, double tuning_hz) {
  return 32.70319566257483 * std::exp2((note - 24) / 12.0) * tuning_hz / 440.0;
}

TEST(ToneGeneratorSignal, EveryNoteSoundsAtItsEqualTemperedPitch) {
  const float rate = 48000.0f;
  for (float tuning : {400.0f, 440.0f, 480.0f}) {
    SCOPED_TRACE(tuning);
    ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), rate);
    generator.set_tuning(tuning);
    const Slots slots = render_tones(generator, 72000);
    for (int note : {24, 31, 35, 36, 45, 57, 69, 76, 88, 95, 100, 107, 112, 119, 124, 131}) {
      SCOPED_TRACE(note);
      const auto slot = *key_to_generator(kToneGeneratorConfig, note);
      const double want = expected_hz(note, tuning);
      const double got = test_support::partial_frequency_hz(slots[slot], rate, want);
      EXPECT_NEAR(got / want, 1.0, 1e-4);
    }
  }
}

TEST(ToneGeneratorSignal, SilentSlotsStaySilent) {
  ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), 44100.0f);
  generator.set_tone_filter(0.5f);
  const Slots slots = render_tones(generator, 2000, 0.05f);
  for (std::size_t t : {0u, 109u, 110u, 111u}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(test_support::is_exact_silence(slots[t]));
  }
  for (std::size_t t = 1; t <= 108; ++t) {
    EXPECT_EQ(test_support::count_non_finite(slots[t]), 0u);
    EXPECT_GT(test_support::rms(slots[t]), 0.01);
  }
}

TEST(ToneGeneratorSignal, PulseWidthShapesTheWave) {
  const float rate = 48000.0f;
  for (float width : {0.5f, 0.25f}) {
    SCOPED_TRACE(width);
    ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), rate);
    generator.set_pulse_width(width, 0.0f);
    const Slots slots = render_tones(generator, 48000);
    // Octave 0: 2w over the long part of the cycle, 2w - 2 over the part of length w.
    const std::vector<float>& low = slots[tone_slot(0, 0)];
    double mean = 0.0, high_part = 0.0;
    for (float x : low) {
      mean += x;
      if (x > 0.0f) high_part += 1.0;
    }
    EXPECT_NEAR(mean / low.size(), 0.0, 0.01);
    EXPECT_NEAR(high_part / low.size(), 1.0 - width, 0.01);
    // The top octave holds one partial: a sine of amplitude (4 / pi) sin(pi w).
    const double amplitude = 4.0 / std::numbers::pi * std::sin(std::numbers::pi * width);
    EXPECT_NEAR(test_support::rms(slots[tone_slot(8, 0)]), amplitude / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(test_support::peak(slots[tone_slot(8, 0)]), amplitude, 1e-3);
  }
}

TEST(ToneGeneratorSignal, ToneFilterSwitchesOnWithoutAStepAndDarkensTheTone) {
  ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), 48000.0f);
  const Slots before = render_tones(generator, 4800);
  generator.set_tone_filter(0.03f);
  const Slots after = render_tones(generator, 48000);
  for (std::size_t octave = 0; octave < 4; ++octave) {
    SCOPED_TRACE(octave);
    const std::size_t slot = tone_slot(octave, 3);
    EXPECT_LT(std::fabs(after[slot].front() - before[slot].back()), 0.01);
    // Once the start has died away, a cutoff at 0.03 of the tone leaves little of it.
    const std::span<const float> settled(after[slot].data() + 24000, 24000);
    EXPECT_LT(test_support::rms(settled), 0.1 * test_support::rms(before[slot]));
  }
}

TEST(ToneGeneratorSignal, SameTagAndSettingsRepeatBitForBit) {
  const auto render = [] {
    ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), 44100.0f);
    generator.set_tuning(443.0f);
    generator.set_pulse_width(0.3f, 0.2f);
    generator.set_tone_filter(2.0f);
    return render_tones(generator, 3000, 0.02f);
  };
  EXPECT_EQ(render(), render());
}

// Falling zero crossings (sample positions, linearly interpolated).
std::vector<double> falling_crossings(const std::vector<float>& x) {
  std::vector<double> times;
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] > 0.0f && x[i] <= 0.0f) times.push_back(i - 1 + x[i - 1] / (x[i - 1] - x[i]));
  }
  return times;
}

TEST(ToneGeneratorSignal, EveryOctaveIsPhaseLockedToOctaveZero) {
  // With a deep vibrato the pitch keeps moving, so only a shared accumulator keeps the edges
  // together: every falling edge of octave 0 is a falling edge of each higher octave.
  const float rate = 48000.0f;
  ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), rate);
  Slots slots;
  VibratoState vibrato;
  const VibratoControls controls{7.0f, 100.0f, true};
  for (auto& slot : slots) slot.reserve(48000);
  for (int i = 0; i < 48000; ++i) {
    generator.step(step_vibrato(vibrato, controls, rate, generator.amount()));
    for (std::size_t t = 0; t < kToneSlots; ++t) slots[t].push_back(generator.tones()[t]);
  }
  for (std::size_t pc = 0; pc < 12; pc += 5) {
    const std::vector<double> base = falling_crossings(slots[tone_slot(0, pc)]);
    ASSERT_GT(base.size(), 20u);
    for (std::size_t octave = 1; octave < 9; ++octave) {
      SCOPED_TRACE(::testing::Message() << "pitch class " << pc << " octave " << octave);
      const std::vector<double> upper = falling_crossings(slots[tone_slot(octave, pc)]);
      double worst = 0.0;
      for (double t : base) {
        double nearest = 1e9;
        for (double u : upper) nearest = std::min(nearest, std::fabs(u - t));
        worst = std::max(worst, nearest);
      }
      EXPECT_LT(worst, 0.25);  // in samples
    }
  }
}

TEST(ToneGeneratorSignal, NoPartialPassesTheBandLimitAtTheWidestTuning) {
  for (float rate : {44100.0f, 48000.0f}) {
    SCOPED_TRACE(rate);
    ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), rate);
    generator.set_tuning(480.0f);
    std::array<float, 12> offsets{};
    offsets.fill(50.0f);
    generator.set_note_offsets(offsets);
    // The widest vibrato the generator allows, held still so the spectrum stays sharp.
    const Slots slots = render_tones(generator, 65536, generator.amount());
    const double band_limit = std::fmin(0.45 * rate, 20000.0);
    for (std::size_t octave = 0; octave < 9; ++octave) {
      SCOPED_TRACE(octave);
      const auto spectrum = test_support::magnitude_spectrum(slots[tone_slot(octave, 11)], rate);
      const double fundamental = spectrum.peak_in(1.0, band_limit);
      ASSERT_GT(fundamental, 0.1);
      const double above = spectrum.peak_in(band_limit + 4.0 * spectrum.bin_hz, rate / 2.0);
      EXPECT_LT(above, 1e-4 * fundamental);
    }
  }
}

}  // namespace
}  // namespace drevolt
