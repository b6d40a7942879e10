// The Compact model measured on its rendered output.
#include "drevolt/synthesis/compact/compact_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "tests/drevolt/synthesis/compact/compact_rig.h"
#include "tests/drevolt/synthesis/setting_change_check.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

using compact_test::CompactRig;
using compact_test::kRate;
using compact_test::kSettle;
using compact_test::voicing_with;

// Plays chords through a rig or a bare model and judges the samples by level, spectrum, largest
// step or exact equality. A typical test presses keys, renders until the smoothers settle, and
// measures only the later part through a view that drops the start, so the rendered vector must
// outlive that view. Tests of caches and coefficients render a single sample instead and read the
// model's accessors. Exact comparisons give each render a fresh rig, so that generator and model
// start from the same state.
std::span<const float> tail(const std::vector<float>& signal, std::size_t skip) {
  return std::span<const float>(signal).subspan(skip);
}

// Takes a ratio of amplitudes, not of powers: 2 gives about 6.02 dB.
double db(double ratio) { return 20.0 * std::log10(ratio); }

// Equal temperament from A4 = note 69 at 440 Hz. Note 36 lies 33 semitones lower, 440 * 2^(-2.75)
// = 65.4 Hz.
double note_hz(int note) { return 440.0 * std::exp2((note - 69) / 12.0); }

TEST(CompactModel, NoTabDownSilencesTheManualButTheBassSounds) {
  CompactRig rig;
  const CompactVoicing no_tabs;
  rig.press_manual({0, 12, 24, 48});
  EXPECT_TRUE(test_support::is_exact_silence(rig.render(kSettle, no_tabs)));

  // The manual keys are still held here, so the bass is heard on a model whose manual stays muted
  // by its tabs.
  rig.press_bass({0});
  const std::vector<float> bass = rig.render(kSettle, no_tabs);
  EXPECT_GT(test_support::rms(tail(bass, kSettle / 2)), 1e-3);
  const auto spectrum = test_support::magnitude_spectrum(tail(bass, kSettle / 2), kRate);
  // The upper range starts above the fundamental and takes in the harmonics from 130.8 Hz on, so
  // the fundamental has to outweigh each of them.
  EXPECT_GT(spectrum.peak_in(60.0, 70.0), spectrum.peak_in(75.0, 5000.0))
      << "the bass key sounds C2, 65.4 Hz, through its low-pass";
}

TEST(CompactModel, MtbOnWithoutFootageBoostersSilencesTheTreble) {
  CompactRig rig;
  rig.press_manual({0, 12, 24, 48});
  // Booster tab 5 switches the MTB on and 4 is the all booster; 1 to 3 choose the 16', 8' and 4'
  // footages. With none of those three down, even seven voice tabs let nothing through.
  const CompactVoicing voicing = voicing_with({1, 2, 3, 4, 5, 6, 7}, {4, 5});
  EXPECT_TRUE(test_support::is_exact_silence(rig.render(kSettle, voicing)));
}

TEST(CompactModel, MtbOnReplacesTheVoiceTabs) {
  const auto render_chord = [](const CompactVoicing& voicing) {
    CompactRig rig;
    rig.press_manual({0, 16, 31});
    return rig.render(kSettle, voicing);
  };
  const std::vector<float> boosters_only = render_chord(voicing_with({}, {1, 2, 3, 5}));
  const std::vector<float> boosters_and_tabs =
      render_chord(voicing_with({1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 5}));
  const std::vector<float> tabs_only = render_chord(voicing_with({1, 2, 3, 4, 5, 6, 7}));
  EXPECT_GT(test_support::rms(boosters_only), 1e-3);
  // Exact equality rules out even a faint leak from the voice tabs. The check against the tabs
  // alone shows that they would have sounded different.
  EXPECT_EQ(boosters_only, boosters_and_tabs);
  EXPECT_NE(boosters_only, tabs_only);
}

TEST(CompactModel, BassLevelGainsInDecibels) {
  const auto render_bass = [](const CompactVoicing& voicing) {
    CompactRig rig;
    rig.press_bass({0, 7});
    return rig.render(kSettle, voicing);
  };
  // With all three step gains at 0 dB this render is the yardstick, so each case reads its gain
  // directly as a level ratio, whatever the absolute level of the two keys.
  CompactVoicing unity;
  unity.bass_gains_db = {0.0f, 0.0f, 0.0f};
  const double reference = test_support::rms(tail(render_bass(unity), kSettle / 2));
  ASSERT_GT(reference, 1e-4);
  struct Case {
    uint8_t step;
    double gain_db;
  };
  // Steps 0 to 2 pick their own gain. Values past the last step, such as 3 and 255, get the 5 dB
  // of step 0 rather than reading beyond the table.
  for (const Case& c : {Case{0, 5.0}, Case{1, 8.2}, Case{2, 13.3}, Case{3, 5.0}, Case{255, 5.0}}) {
    SCOPED_TRACE(static_cast<int>(c.step));
    CompactVoicing voicing;
    voicing.bass_step = c.step;
    const double level = test_support::rms(tail(render_bass(voicing), kSettle / 2));
    EXPECT_NEAR(db(level / reference), c.gain_db, 0.001);
  }
}

// Magnitude of the one-pole low-pass y += a (x - y) with corner fc at f.
double one_pole_gain(double fc, double f, double rate) {
  const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / rate);
  const double w = 2.0 * std::numbers::pi * f / rate;
  // This is |a / (1 - (1 - a) z^-1)| at z = e^(jw). At f = 0 it is a / a = 1, so the filter leaves
  // DC alone. For a 600 Hz corner at 48 kHz, a is about 0.0755.
  return a / std::abs(std::complex<double>(1.0, 0.0) - (1.0 - a) * std::polar(1.0, -w));
}

TEST(CompactModel, BassLowPassShapesTheBassTone) {
  const auto render_bass = [](float corner_hz) {
    CompactRig rig;
    rig.press_bass({0});  // C2, 65.4 Hz
    CompactVoicing voicing;
    voicing.bass_lowpass_hz = corner_hz;
    return rig.render(kSettle, voicing);
  };
  const std::vector<float> open = render_bass(4000.0f);
  const std::vector<float> closed = render_bass(600.0f);
  const auto open_spectrum = test_support::magnitude_spectrum(tail(open, kSettle / 2), kRate);
  const auto closed_spectrum = test_support::magnitude_spectrum(tail(closed, kSettle / 2), kRate);
  for (int harmonic : {1, 5, 11, 21}) {
    SCOPED_TRACE(harmonic);
    const double hz = harmonic * note_hz(36);
    // Dividing the two renders cancels the strength of the harmonic in the source and leaves the
    // ratio of the two filter responses. The 3 % margin stays clear of the neighbours even at
    // harmonic 21, where it spans 0.63 of the harmonic spacing.
    const double measured =
        closed_spectrum.peak_in(hz * 0.97, hz * 1.03) / open_spectrum.peak_in(hz * 0.97, hz * 1.03);
    const double expected = one_pole_gain(600.0, hz, kRate) / one_pole_gain(4000.0, hz, kRate);
    EXPECT_NEAR(db(measured), db(expected), 0.1);
  }
  // The corner is held to 100 to 4000 Hz, so 50 and 9000 render exactly like the nearest limit.
  // NaN falls back to 600 Hz.
  EXPECT_EQ(render_bass(50.0f), render_bass(100.0f));
  EXPECT_EQ(render_bass(9000.0f), open);
  EXPECT_EQ(render_bass(std::numeric_limits<float>::quiet_NaN()), closed);
}

TEST(CompactModel, KeyLoadCountsOnlyManualKeys) {
  struct Case {
    std::size_t manual_keys;
    double cut_db;
  };
  // The amount scales the cut in decibels: at 0.4, three keys lose 0.4 * 2.0291 = 0.81 dB and
  // twelve lose 2.0 dB. A single key is not cut at all.
  for (const Case& c : {Case{0, 0.0}, Case{1, 0.0}, Case{3, 0.4 * -2.0291}, Case{12, 0.4 * -4.9998}}) {
    SCOPED_TRACE(c.manual_keys);
    const auto render = [&](float amount) {
      CompactRig rig;
      for (std::size_t key = 0; key < c.manual_keys; ++key)
        rig.model.manual.press_key(3 * key, 1.0f, compact_test::kQuietTiming);
      // Seven bass keys are held in every case; if they counted, even the rows with no or one
      // manual key would show a cut.
      rig.press_bass({0, 2, 4, 5, 7, 9, 11});
      CompactVoicing voicing = voicing_with({2, 4});
      // At -60 dB the bass hardly adds to the measured level, yet it is not zero. With no manual
      // key down it is the only sound, and the ratio below needs a level to divide by.
      voicing.bass_gains_db = {-60.0f, -60.0f, -60.0f};
      voicing.key_load_amount = amount;
      const std::vector<float> out = rig.render(kSettle, voicing);
      return test_support::rms(tail(out, kSettle / 2));
    };
    const double loaded = render(0.4f);
    const double unloaded = render(0.0f);
    ASSERT_GT(unloaded, 0.0);
    EXPECT_NEAR(db(loaded / unloaded), c.cut_db, 0.001);
  }
}

TEST(CompactModel, BassKeysAloneLeaveTheKeyLoadGainAtOne) {
  CompactRig rig;
  rig.press_bass({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  rig.render(kSettle, CompactVoicing{});
  // The gain must be exactly 1, not merely close, since no manual key has ever moved it.
  EXPECT_EQ(rig.model.key_load_gain(), 1.0f);
}

TEST(CompactModel, Tab2SoundsFlute8AndStrings16) {
  const auto spectrum_of = [](const CompactVoicing& voicing) {
    CompactRig rig;
    rig.press_manual({12});  // C4, 261.6 Hz at 8'
    const std::vector<float> out = rig.render(2 * kSettle, voicing);
    return test_support::magnitude_spectrum(tail(out, kSettle), kRate);
  };
  const auto tab2 = spectrum_of(voicing_with({2}));
  // Booster tab 5 makes the boosters replace the voice tabs, and tab 2 of them picks the 8'
  // footage.
  const auto flute8 = spectrum_of(voicing_with({}, {2, 5}));  // the flute voice alone at 8'
  const double c3 = note_hz(48), c4 = note_hz(60);
  // The 16' fundamental comes only from the string voice.
  EXPECT_LT(flute8.peak_in(c3 * 0.97, c3 * 1.03), 1e-6);
  EXPECT_GT(tab2.peak_in(c3 * 0.97, c3 * 1.03), 1e-4);
  EXPECT_GT(tab2.peak_in(c4 * 0.97, c4 * 1.03), 1e-3);
}

TEST(CompactModel, TheFluteFiltersGoBySoundingOctave) {
  // C4 sounds from key 24 at 16', key 12 at 8' and key 0 at 4'; all three reach octave filter 2.
  const auto render_route = [](std::size_t key, int booster) {
    CompactRig rig;
    // Key k sounds note 36 + k at 16', 48 + k at 8' and 60 + k at 4'. Keys 24, 12 and 0 therefore
    // all land on note 60.
    rig.press_manual({key});
    const std::vector<float> out = rig.render(kSettle, voicing_with({}, {booster, 5}));
    // Only the last 0.1 s is kept, after the gains have glided in. Each route has its own rig and
    // renders equally many frames, so the generators stand at the same phase and the samples can
    // be compared one by one.
    return std::vector<float>(out.end() - 4800, out.end());
  };
  const std::vector<float> from_16 = render_route(24, 1);
  const double level = test_support::peak(from_16);
  ASSERT_GT(level, 1e-3);
  for (const auto& [key, booster] : {std::pair<std::size_t, int>{12, 2}, std::pair<std::size_t, int>{0, 3}}) {
    SCOPED_TRACE(key);
    const std::vector<float> other = render_route(key, booster);
    for (std::size_t i = 0; i < other.size(); ++i) ASSERT_NEAR(other[i], from_16[i], 1e-5 * level);
  }
}

TEST(CompactModel, TabTargetsAreSmoothedIn) {
  CompactRig rig;
  const CompactVoicing voicing = voicing_with({2});
  // A single frame exposes the first step of the glide before the longer render below finishes it.
  rig.render(1, voicing);
  const float first = rig.model.tab_gains()[1];
  // One step of a one-pole with a 10 ms time constant: 1 - exp(-1/480), about 0.00208 of the way
  // to the target of 1.
  EXPECT_NEAR(first, 1.0f - std::exp(-1.0f / (0.01f * kRate)), 1e-6f);
  rig.render(kSettle, voicing);
  for (std::size_t i = 0; i < kTabGains; ++i) {
    SCOPED_TRACE(i);
    // Tab 2 raises two gains, its own at index 1 and the one at index 9; the others stay at 0. The
    // tolerance covers a single-precision glide that stops just short of its target.
    EXPECT_NEAR(rig.model.tab_gains()[i], i == 1 || i == 9 ? 1.0f : 0.0f, 2e-5f);
  }
}

TEST(CompactModel, BoosterSharpensTheFluteAboveItsCorner) {
  const auto spectrum_of = [](const CompactVoicing& voicing) {
    CompactRig rig;
    rig.press_manual({12});
    const std::vector<float> out = rig.render(2 * kSettle, voicing);
    return test_support::magnitude_spectrum(tail(out, kSettle), kRate);
  };
  const auto plain = spectrum_of(voicing_with({}, {2, 5}));
  // The only difference from the plain voicing is booster tab 4, which drives the booster fully.
  const auto boosted = spectrum_of(voicing_with({}, {2, 4, 5}));
  const double c4 = note_hz(60);
  // Despite its name this is the lower edge of the search window, 253.8 Hz, and not the
  // fundamental at 261.6 Hz.
  const double fundamental = c4 * 0.97;
  EXPECT_LT(std::fabs(db(boosted.peak_in(fundamental, c4 * 1.03) / plain.peak_in(fundamental, c4 * 1.03))),
            3.0);
  // The 15th harmonic, about 3924 Hz, stands for the range above the booster's corner. It must
  // gain over 9 dB while the fundamental moves less than 3 dB either way.
  const double h15 = 15.0 * c4;
  EXPECT_GT(db(boosted.peak_in(h15 * 0.99, h15 * 1.01) / plain.peak_in(h15 * 0.99, h15 * 1.01)), 9.0);
}

TEST(CompactModel, BoosterAmountFollowsMtbAllBoosterAndKnee) {
  struct Case {
    std::string name;
    std::initializer_list<int> boosters;
    float sharpness;
    float knee;
    float amount;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // With the MTB on, the amount is sharpness plus knee, limited to 1: 0.8 + 0.5 = 1.3 gives 1. The
  // all booster forces 1 whatever the knee, and with the MTB off the amount is 0 even at full
  // sharpness and knee.
  for (const Case& c :
       {Case{"knee half way", {5}, 0.0f, 0.5f, 0.5f},
        Case{"all booster ignores the knee", {4, 5}, 0.0f, 0.2f, 1.0f},
        Case{"mtb off", {4}, 1.0f, 1.0f, 0.0f}, Case{"sharpness plus knee stops at 1", {5}, 0.8f, 0.5f, 1.0f},
        Case{"non-finite sharpness counts as 0", {5}, nan, 0.25f, 0.25f},
        Case{"knee clamped", {5}, 0.1f, 3.0f, 1.0f}}) {
    SCOPED_TRACE(c.name);
    CompactRig rig;
    CompactVoicing voicing;
    for (int booster : c.boosters) voicing.booster_tabs[booster - 1] = true;
    voicing.booster_sharpness = c.sharpness;
    voicing.knee = c.knee;
    rig.render(kSettle, voicing);
    // A one-pole in single precision stalls within 1.5e-5 of its target.
    EXPECT_NEAR(rig.model.booster_amount(), c.amount, 2e-5f);
  }
}

TEST(CompactModel, RoundScaleRebuildsTheOctaveFilters) {
  struct Case {
    float scale;
    float capacitor_factor;
    float last_scale;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  CompactRig rig;
  // Each case starts from where the previous one left the model.
  for (const Case& c : {Case{1.0f, 1.0f, 1.0f}, Case{2.0f, 2.0f, 2.0f}, Case{nan, 2.0f, 2.0f},
                        Case{0.1f, 0.25f, 0.1f}, Case{10.0f, 4.0f, 10.0f}}) {
    SCOPED_TRACE(c.scale);
    CompactVoicing voicing;
    voicing.filter_scale = c.scale;
    // One frame is enough: the capacitors take the new scale at once, without a glide.
    rig.render(1, voicing);
    EXPECT_EQ(rig.model.last_filter_scale(), c.last_scale);
    for (std::size_t i = 0; i < kOctaveFilters; ++i) {
      // The factors are powers of two, so the products are exact and can be compared with no
      // tolerance.
      EXPECT_EQ(rig.model.octave_filters().capacitor(i),
                static_cast<double>(c.capacitor_factor * kOctaveCapacitors[i]));
    }
  }
}

TEST(CompactModel, RoundScaleChangeOnAHeldNoteDoesNotClick) {
  CompactRig rig;
  rig.press_manual({5, 17});
  CompactVoicing voicing = voicing_with({}, {1, 2, 5});  // the flute voice alone
  const std::vector<float> before = rig.render(kSettle, voicing);
  voicing.filter_scale = 4.0f;
  // The last sample before the change comes first, so that the step over the seam is measured too.
  std::vector<float> across = {before.back()};
  const std::vector<float> after = rig.render(kSettle / 4, voicing);
  across.insert(across.end(), after.begin(), after.end());
  // The largest step of the settled note is the yardstick, with the attack left out because its
  // own steps could hide a click.
  const double steady_step = test_support::largest_step(tail(before, kSettle / 2));
  ASSERT_GT(steady_step, 0.0);
  EXPECT_LT(test_support::largest_step(across), 1.1 * steady_step);
}

TEST(CompactModel, SharpShiftMovesTheResonators) {
  struct Case {
    float shift;
    std::array<float, 3> centres_hz;
  };
  // The shift multiplies each centre and is limited to 0.25 to 4: 8 gives 689 * 4 = 2756 Hz and
  // 0.1 gives 689 / 4 = 172.25 Hz. An infinite shift puts all three at 1000 Hz.
  for (const Case& c : {Case{1.0f, {689.0f, 420.0f, 450.0f}}, Case{2.0f, {1378.0f, 840.0f, 900.0f}},
                        Case{8.0f, {2756.0f, 1680.0f, 1800.0f}}, Case{0.1f, {172.25f, 105.0f, 112.5f}},
                        Case{std::numeric_limits<float>::infinity(), {1000.0f, 1000.0f, 1000.0f}}}) {
    SCOPED_TRACE(c.shift);
    CompactRig rig;
    CompactVoicing voicing;
    voicing.voice_shift = c.shift;
    rig.render(1, voicing);
    for (std::size_t r = 0; r < kResonators; ++r) {
      // The cached centre is empty until a resonator has run, and reading an empty one is
      // undefined, so this check must stop the test. It also shows that the resonators run with no
      // key or tab down.
      ASSERT_TRUE(rig.model.resonators()[r].cached_frequency_hz().has_value());
      EXPECT_FLOAT_EQ(*rig.model.resonators()[r].cached_frequency_hz(), c.centres_hz[r]);
    }
  }
}

TEST(CompactModel, ResonatorCentreStaysBelowNyquist) {
  // The rig is fixed at 48 kHz, so a bare model is built at a rate low enough for the limit to
  // bite. Silent tones will do, as only the cached centres are read.
  CompactModel model(8000.0f);
  const std::array<float, kToneSlots> tones{};
  CompactVoicing voicing;
  voicing.resonators[0].frequency_hz = 5000.0f;  // above 0.45 * 8000
  model.render(tones, voicing);
  // The limit is 0.45 of the rate, 3600 Hz here. It applies to each resonator by itself, so the
  // second keeps its 420 Hz.
  EXPECT_FLOAT_EQ(*model.resonators()[0].cached_frequency_hz(), 3600.0f);
  EXPECT_FLOAT_EQ(*model.resonators()[1].cached_frequency_hz(), 420.0f);
}

TEST(CompactModel, ClearSilencesAtOnceAndKeepsTheLevels) {
  CompactRig rig;
  rig.press_manual({0, 12, 24, 36, 48});
  rig.press_bass({3});
  const CompactVoicing voicing = voicing_with({1, 2, 3, 4, 5, 6, 7});
  rig.render(kSettle, voicing);
  // A copy, taken before the clear, to compare with the levels afterwards.
  const std::array<float, kTabGains> levels = rig.model.tab_gains();
  // The load gain has to be below 1 first, or finding it at 1 after the clear would prove nothing.
  ASSERT_LT(rig.model.key_load_gain(), 1.0f);

  rig.model.clear();
  EXPECT_EQ(rig.model.manual.held_count(), 0u);
  EXPECT_EQ(rig.model.bass.held_count(), 0u);
  EXPECT_EQ(rig.model.key_load_gain(), 1.0f);
  EXPECT_EQ(rig.model.tab_gains(), levels);
  // The tab gains are still up, so exact silence means that neither the contacts nor the filters
  // kept anything that could ring on.
  EXPECT_TRUE(test_support::is_exact_silence(rig.render(kSettle / 10, voicing)));
}

TEST(CompactModel, ReleaseAllLetsEveryKeyDieAway) {
  CompactRig rig;
  rig.press_manual({0, 20, 48});
  rig.press_bass({0, 11});
  const CompactVoicing voicing = voicing_with({2, 4});
  rig.render(kSettle / 4, voicing);
  rig.model.release_all(compact_test::kQuietTiming);
  // The keys stop counting as held at once, but they stay active until their release is over. That
  // is why the active lists are checked only after the render.
  EXPECT_EQ(rig.model.manual.held_count(), 0u);
  EXPECT_EQ(rig.model.bass.held_count(), 0u);
  const std::vector<float> release = rig.render(kSettle, voicing);
  EXPECT_GT(test_support::peak(release), 1e-3) << "the release tail is heard";
  EXPECT_TRUE(rig.model.manual.active().empty());
  EXPECT_TRUE(rig.model.bass.active().empty());
  // The last 0.1 s of the half second must be practically silent.
  EXPECT_LT(test_support::peak(tail(release, kSettle - 4800)), 1e-6);
}

// Each setting's gain or coefficient follows a change on a held chord: once the glide is over
// the output is where a model that had the new setting from the start is.
TEST(CompactModel, SettingChangedOnAHeldChordEndsWhereItWouldHaveStarted) {
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing.
    void (*change)(CompactVoicing&);
  };
  const Case cases[] = {
      {"octave gain", [](CompactVoicing& v) { v.octave_gains_db[2] = -9.0f; }},
      {"resonator gain", [](CompactVoicing& v) { v.resonators[1].gain_db = 0.0f; }},
      {"resonator Q", [](CompactVoicing& v) { v.resonators[2].q = 1.0f; }},
      {"resonator centre", [](CompactVoicing& v) { v.resonators[0].frequency_hz = 1500.0f; }},
      {"flute gain", [](CompactVoicing& v) { v.flute_gain_db = 6.0f; }},
      {"bass gain", [](CompactVoicing& v) { v.bass_gains_db[0] = 15.0f; }},
      {"bass step", [](CompactVoicing& v) { v.bass_step = 2; }},
      {"bass low-pass", [](CompactVoicing& v) { v.bass_lowpass_hz = 150.0f; }},
      {"output gain", [](CompactVoicing& v) { v.output_gain_db = -6.0f; }},
      {"key load", [](CompactVoicing& v) { v.key_load_amount = 1.0f; }},
  };
  const CompactVoicing before = voicing_with({1, 2, 3, 4, 5, 6, 7});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompactVoicing after = before;
    c.change(after);
    CompactRig changed;
    CompactRig constant;
    // Both rigs get the same keys and later render the same number of frames, so their generators
    // stay in step and the setting is the only difference.
    for (CompactRig* rig : {&changed, &constant}) {
      rig->press_manual({3, 10, 17, 30});
      rig->press_bass({5});
    }
    const std::vector<float> unchanged = changed.render(4800, before);
    const std::vector<float> from_start = constant.render(4800, after);
    // From here both models have the new setting. The 0.4 s give the changed one time to glide to
    // where the other already is.
    const std::vector<float> got = changed.render(19200, after);
    const std::vector<float> want = constant.render(19200, after);
    synthesis_test::expect_heard_then_equal(unchanged, from_start, got, want);
  }
}

TEST(CompactModel, RendersRepeatBitForBit) {
  const auto render = [] {
    // A new rig for each call starts the generator, contacts and filters from the same state; a
    // shared one would carry the first render into the second.
    CompactRig rig;
    rig.press_manual({3, 15, 22, 40});
    rig.press_bass({5});
    CompactVoicing voicing = voicing_with({1, 3, 5, 6, 7}, {5});
    voicing.knee = 0.4f;
    return rig.render(kSettle / 2, voicing);
  };
  EXPECT_EQ(render(), render());
}

TEST(CompactModel, NonFiniteSettingsGiveFiniteSound) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    void (*spoil)(CompactVoicing&, float);
    // Passed to the function as an argument, since a lambda that captured it could not become a
    // function pointer.
    float value;
    bool booster_on = false;  // for the settings that only the booster reads
  };
  const Case cases[] = {
      {"knee", [](CompactVoicing& v, float x) { v.knee = x; }, nan, true},
      {"octave gains", [](CompactVoicing& v, float x) { v.octave_gains_db.fill(x); }, inf},
      {"filter scale", [](CompactVoicing& v, float x) { v.filter_scale = x; }, nan},
      {"resonator frequencies",
       [](CompactVoicing& v, float x) {
         for (auto& r : v.resonators) r.frequency_hz = x;
       },
       nan},
      {"resonator q",
       [](CompactVoicing& v, float x) {
         for (auto& r : v.resonators) r.q = x;
       },
       -inf},
      {"resonator gains",
       [](CompactVoicing& v, float x) {
         for (auto& r : v.resonators) r.gain_db = x;
       },
       inf},
      {"voice shift", [](CompactVoicing& v, float x) { v.voice_shift = x; }, nan},
      {"booster sharpness", [](CompactVoicing& v, float x) { v.booster_sharpness = x; }, inf, true},
      {"knee depth", [](CompactVoicing& v, float x) { v.knee_depth = x; }, nan, true},
      {"bass gains", [](CompactVoicing& v, float x) { v.bass_gains_db.fill(x); }, nan},
      {"bass low-pass", [](CompactVoicing& v, float x) { v.bass_lowpass_hz = x; }, nan},
      {"output gain", [](CompactVoicing& v, float x) { v.output_gain_db = x; }, inf},
      {"flute gain", [](CompactVoicing& v, float x) { v.flute_gain_db = x; }, nan},
      {"key load", [](CompactVoicing& v, float x) { v.key_load_amount = x; }, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompactRig rig;
    rig.press_manual({0, 13, 26, 39, 48});
    rig.press_bass({4});
    CompactVoicing voicing =
        c.booster_on ? voicing_with({}, {1, 2, 3, 5}) : voicing_with({1, 2, 3, 4, 5, 6, 7});
    c.spoil(voicing, c.value);
    const std::vector<float> out = rig.render(kSettle / 2, voicing);
    EXPECT_EQ(test_support::count_non_finite(out), 0u);
    // Being finite is not enough: a model that answered a bad setting with silence would pass the
    // check above.
    EXPECT_GT(test_support::rms(out), 1e-4);
  }
}

TEST(CompactModel, LowRatesAndNaNRateBuildFor8000Hz) {
  // 8000 Hz is the lowest rate the model works at. NaN fails every ordered comparison, so it needs
  // its own row beside the low values.
  for (float rate : {0.0f, 4000.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(CompactModel(rate).sample_rate(), 8000.0f);
  }
}

TEST(CompactModel, InfiniteRateRendersFinite) {
  CompactModel model(std::numeric_limits<float>::infinity());
  std::array<float, kToneSlots> tones{};
  // Constant tones take the place of a generator, so the model is the only thing here that runs at
  // the infinite rate.
  tones.fill(0.5f);
  model.manual.press_key(4, 1.0f, compact_test::kQuietTiming);
  model.bass.press_key(4, 1.0f, compact_test::kQuietTiming);
  const CompactVoicing voicing = voicing_with({1, 2, 3, 4, 5, 6, 7});
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(std::isfinite(model.render(tones, voicing)));
}

}  // namespace
}  // namespace drevolt
