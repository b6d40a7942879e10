// The organ page's response curves against a reference computed here in double precision from the
// circuits themselves (the octave rows from their own nodal solution), and against round figures.
#include "src/editor/organ_tone_curves.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "ambrisk/widgets/tone_curves/tone_curves.h"
#include "tests/support/float_values.h"

namespace vornikel {
namespace {

using ambrisk::ToneCurve;

using test_support::kNaN;
using test_support::kInf;
// Every curve is a list of 240 levels in decibels on a logarithmic grid from 20 Hz to 20 kHz. The
// helpers first rebuild the grid and each filter's magnitude in double precision, and
// expect_matches compares a curve with such a function point by point. The references return plain
// factors, which multiply where levels in decibels would add, and db converts them at the end.
// Further tests check limits, bad input and a few round figures that do not rest on the
// references.
constexpr double kReferenceTolerance = 0.05;  // dB
// Wider than the reference tolerance because these figures are rounded and read at the nearest
// grid point, not at the exact frequency.
constexpr double kFigureTolerance = 0.5;      // dB

// The lower bound of 1e-9 keeps the logarithm finite at zero and puts the floor at -180 dB.
double db(double magnitude) { return 20.0 * std::log10(std::max(magnitude, 1e-9)); }

// Point 0 is 20 Hz and point 239 is 20 kHz; each step multiplies the frequency by about 1.029.
double grid_hz(std::size_t k) { return 20.0 * std::pow(1000.0, static_cast<double>(k) / 239.0); }

// The grid point nearest a frequency on the logarithmic axis.
std::size_t nearest_grid_point(double hz) {
  // Inverts grid_hz and rounds: 1000 Hz gives 135.35, so point 135, which lies at about 990 Hz.
  return static_cast<std::size_t>(std::lround(239.0 * std::log(hz / 20.0) / std::log(1000.0)));
}

void expect_matches(const ToneCurve& curve, const std::function<double(double)>& magnitude) {
  // A curve of the wrong length ends the helper here, before the loop can index past its end.
  ASSERT_EQ(curve.levels_db.size(), 240u);
  for (std::size_t k = 0; k < 240; ++k) {
    EXPECT_NEAR(curve.levels_db[k], db(magnitude(grid_hz(k))), kReferenceTolerance) << curve.name << " at " << k;
  }
}

double low_cut(double f, double c) {
  // Written as a negated comparison so that NaN also turns the cut off, along with anything below
  // 20 Hz.
  if (!(c >= 20.0)) return 1.0;
  const double r = (f / c) * (f / c);
  // The magnitude of a second-order high-pass: at f = c, r is 1 and the factor 0.707; an octave
  // lower r is 0.25 and the factor 0.243, about -12.3 dB.
  return r / std::sqrt(r * r + 1.0);
}

double drawbar_gain(double v, double offset_db, double silent_db) {
  // Zero, negative, NaN and infinite drawbars all take the silent level. A finite value above 8
  // does not: it counts as 8 in the next line.
  if (!(v > 0.0) || !std::isfinite(v)) return std::pow(10.0, silent_db / 20.0);
  return std::pow(10.0, (20.0 * std::log10(std::max(std::min(v, 8.0) / 8.0, 1e-6)) + offset_db) / 20.0);
}

double flute_reference(double f, double corner, double cut, double drawbar) {
  // The constant scales s so that the response is 3 dB down at the corner: there the real part is
  // 0.9056 and the imaginary part 1.0862, whose squares add up to 2. A corner below 1 Hz counts as
  // 1.
  const std::complex<double> s(0.0, f / std::max(corner, 1.0) * 0.2172436);
  return drawbar_gain(drawbar, 19.0, -101.0) * low_cut(f, cut) / std::abs(1.0 + 5.0 * s + 2.0 * s * s);
}

double reed_reference(double f, double tilt, double cut, double drawbar) {
  const std::complex<double> jy(0.0, f / 2000.0);
  // The shelf rises from 1 at low frequencies towards 1 + 2 * tilt. At full tilt and 20 kHz it is
  // 2.987, or 9.5 dB.
  const std::complex<double> shelf = 1.0 + 2.0 * std::clamp(tilt, 0.0, 1.0) * jy / (1.0 + jy);
  return drawbar_gain(drawbar, 0.0, -120.0) * low_cut(f, cut) * std::abs(shelf);
}

// The three-node RC ladder (80 kΩ in, 15 kΩ, 33 kΩ, 15 kΩ load, equal capacitors to ground) solved by
// Gaussian elimination of its node equations, relative to its own gain at 0 Hz.
std::complex<double> ladder_output(double f, double capacitor) {
  using C = std::complex<double>;
  const double g_in = 1.0 / 80000.0;
  const double g_a = 1.0 / 15000.0;
  const double g_b = 1.0 / 33000.0;
  const double g_load = 1.0 / 15000.0;
  // The admittance of one capacitor at this frequency; it is zero at 0 Hz, which leaves the plain
  // resistor divider.
  const C jb(0.0, 2.0 * std::numbers::pi * f * capacitor);
  // One row per node: the diagonal sums the conductances meeting there, and the neighbours enter
  // negatively. The fourth column is the right-hand side, a unit input feeding the first node
  // through 80 kΩ.
  std::array<std::array<C, 4>, 3> m{{
      {g_in + g_a + jb, -g_a, 0.0, g_in},
      {-g_a, g_a + g_b + jb, -g_b, 0.0},
      {0.0, -g_b, g_b + g_load + jb, 0.0},
  }};
  // Each node touches only its neighbours, so clearing the one entry below each pivot is enough.
  // The last row then holds the third node alone and no back substitution is needed.
  for (int pivot = 0; pivot < 2; ++pivot) {
    const C factor = m[pivot + 1][pivot] / m[pivot][pivot];
    for (int col = 0; col < 4; ++col) m[pivot + 1][col] -= factor * m[pivot][col];
  }
  return m[2][3] / m[2][2];
}

double octave_reference(std::size_t row, double scale, double f) {
  constexpr std::array<float, 6> kCapacitors{33e-9f, 15e-9f, 6.8e-9f, 3.9e-9f, 1.8e-9f, 1e-9f};
  // Scales outside 0.25 to 4 act as the nearer limit, so 0.1 and 9 in the tests stand for 0.25 and
  // 4.
  const double clamped = std::clamp(scale, 0.25, 4.0);
  const double capacitor = static_cast<float>(clamped) * kCapacitors[row];
  // Dividing by the gain at 0 Hz, 15/143 for these resistors, makes each row start at 0 dB.
  return std::abs(ladder_output(f, capacitor)) / std::abs(ladder_output(0.0, capacitor));
}

struct Resonator {
  double hz, q, gain_db;
};
// In the order of the curves: Oboe, Trumpet, Strings.
constexpr std::array<Resonator, 3> kResonators{{{689.0, 2.74, 6.56}, {420.0, 3.22, 13.5}, {450.0, 4.47, 8.83}}};

double resonator_reference(const Resonator& r, double shift, double f) {
  const double t = f / std::max(r.hz * shift, 1.0);
  const double u = t / r.q;
  // A band-pass whose second factor is exactly 1 at t = 1, so the peak equals gain_db whatever the
  // shift or q; shift only moves it along the axis.
  return std::pow(10.0, r.gain_db / 20.0) * u / std::sqrt(u * u + (1.0 - t * t) * (1.0 - t * t));
}

TEST(OrganToneCurves, TheGridRunsFromTwentyHertzToTwentyKilohertzEvenlyOnALogAxis) {
  EXPECT_DOUBLE_EQ(tone_curve_frequency_hz(0), 20.0);
  EXPECT_NEAR(tone_curve_frequency_hz(239), 20000.0, 1e-9);
  // Equal ratios between neighbours in the middle and at the start are what even spacing on a log
  // axis means.
  EXPECT_NEAR(tone_curve_frequency_hz(120) / tone_curve_frequency_hz(119),
              tone_curve_frequency_hz(1) / tone_curve_frequency_hz(0), 1e-12);
}

TEST(OrganToneCurves, FluteCurvesMatchTheReference) {
  struct Case {
    float corner, cut, drawbar;
  };
  // Besides ordinary settings, the cases take the cut at 20 and just under it, and a corner of 0.5
  // Hz that is raised to 1.
  for (const Case c : {Case{1000.0f, 0.0f, 8.0f}, Case{2500.0f, 80.0f, 5.0f}, Case{300.0f, 20.0f, 0.4f},
                       Case{8000.0f, 19.9f, 8.0f}, Case{0.5f, 200.0f, 8.0f}}) {
    SCOPED_TRACE(testing::Message() << c.corner << " Hz, cut " << c.cut << ", drawbar " << c.drawbar);
    const ToneCurve curve = flute_curve(c.corner, c.cut, flute_level_db(c.drawbar));
    EXPECT_EQ(curve.name, "~ flute");
    expect_matches(curve, [&](double f) { return flute_reference(f, c.corner, c.cut, c.drawbar); });
  }
}

TEST(OrganToneCurves, ReedCurvesMatchTheReference) {
  struct Case {
    float tilt, cut, drawbar;
  };
  // Tilts of 2 and -1 lie outside the range and have to act as 1 and 0.
  for (const Case c : {Case{0.0f, 0.0f, 8.0f}, Case{1.0f, 0.0f, 8.0f}, Case{0.4f, 120.0f, 3.0f},
                       Case{2.0f, 20.0f, 8.0f}, Case{-1.0f, 50.0f, 6.0f}}) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << ", cut " << c.cut << ", drawbar " << c.drawbar);
    const ToneCurve curve = reed_curve(c.tilt, c.cut, reed_level_db(c.drawbar));
    EXPECT_EQ(curve.name, "M reed");
    expect_matches(curve, [&](double f) { return reed_reference(f, c.tilt, c.cut, c.drawbar); });
  }
}

TEST(OrganToneCurves, OctaveRowsMatchTheirLadderAtEveryScale) {
  const std::array<std::string, 6> names{"C2", "C3", "C4", "C5", "C6", "C7"};
  for (const float scale : {1.0f, 0.25f, 4.0f, 1.7f, 0.1f, 9.0f}) {
    SCOPED_TRACE(scale);
    const std::vector<ToneCurve> curves = octave_tone_curves(scale);
    ASSERT_EQ(curves.size(), 6u);
    for (std::size_t row = 0; row < 6; ++row) {
      EXPECT_EQ(curves[row].name, names[row]);
      expect_matches(curves[row], [&](double f) { return octave_reference(row, scale, f); });
    }
  }
}

TEST(OrganToneCurves, ResonatorsMatchTheReferenceForEachShift) {
  for (const float shift : {1.0f, 2.0f, 0.5f, 1.37f}) {
    SCOPED_TRACE(shift);
    const std::vector<ToneCurve> curves = resonator_curves(shift);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].name, "Oboe");
    EXPECT_EQ(curves[1].name, "Trumpet");
    EXPECT_EQ(curves[2].name, "Strings");
    for (std::size_t i = 0; i < 3; ++i) {
      expect_matches(curves[i], [&](double f) { return resonator_reference(kResonators[i], shift, f); });
    }
  }
}

TEST(OrganToneCurves, ALowCutBelowTwentyHertzIsOffAndAtTwentyItIsThreeDecibelsDownThere) {
  const ToneCurve off = flute_curve(1000.0f, 0.0f, 0.0f);
  const ToneCurve below = flute_curve(1000.0f, 19.9f, 0.0f);
  const ToneCurve nan = flute_curve(1000.0f, kNaN, 0.0f);
  // Compared exactly, not within a tolerance: a cut that is off must leave no trace in the levels.
  EXPECT_EQ(below.levels_db, off.levels_db);
  EXPECT_EQ(nan.levels_db, off.levels_db);
  EXPECT_EQ(reed_curve(0.5f, 19.9f, 0.0f).levels_db, reed_curve(0.5f, 0.0f, 0.0f).levels_db);
  EXPECT_DOUBLE_EQ(low_cut_factor(20.0, 20.0f), 1.0 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(low_cut_factor(20.0, 19.9f), 1.0);
  const ToneCurve at_twenty = flute_curve(1000.0f, 20.0f, 0.0f);
  // Half the power is -3.0103 dB. The flute has a slope of its own, so the difference from the
  // uncut curve is taken; the untilted reed is flat at 0 dB and can be read directly.
  EXPECT_NEAR(at_twenty.levels_db[0] - off.levels_db[0], -3.0103, 0.01);
  const ToneCurve reed_at_twenty = reed_curve(0.0f, 20.0f, 0.0f);
  EXPECT_NEAR(reed_at_twenty.levels_db[0], -3.0103, 0.01);
}

TEST(OrganToneCurves, DrawbarLevels) {
  struct Case {
    float drawbar;
    double flute_db, reed_db;
  };
  // Half travel loses 6.02 dB, so 4 gives 12.98 for the flute and -6.02 for the reed. 12 is capped
  // at 8, while infinity counts as silent.
  for (const Case c :
       {Case{8.0f, 19.0, 0.0}, Case{4.0f, 12.98, -6.02}, Case{0.0f, -101.0, -120.0}, Case{12.0f, 19.0, 0.0},
        Case{-1.0f, -101.0, -120.0}, Case{kNaN, -101.0, -120.0}, Case{kInf, -101.0, -120.0}}) {
    SCOPED_TRACE(c.drawbar);
    EXPECT_NEAR(flute_level_db(c.drawbar), c.flute_db, 0.01);
    EXPECT_NEAR(reed_level_db(c.drawbar), c.reed_db, 0.01);
  }
}

TEST(OrganToneCurves, AReedDrawbarAtZeroWithoutTiltOrLowCutLiesAtMinusOneHundredTwenty) {
  for (const float level : reed_curve(0.0f, 0.0f, reed_level_db(0.0f)).levels_db) EXPECT_NEAR(level, -120.0f, 1e-4f);
}

TEST(OrganToneCurves, ReedTiltZeroIsFlatAndFullTiltRisesToNineAndAHalfDecibels) {
  for (const float level : reed_curve(0.0f, 0.0f, 0.0f).levels_db) EXPECT_NEAR(level, 0.0f, 1e-5f);
  const ToneCurve full = reed_curve(1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(full.levels_db.back(), 9.5, kFigureTolerance);
  EXPECT_NEAR(full.levels_db.front(), 0.0, 0.01);
}

TEST(OrganToneCurves, RoundFigures) {
  const std::vector<ToneCurve> rows = octave_tone_curves(1.0f);
  const std::size_t near_1k = nearest_grid_point(1000.0);
  EXPECT_NEAR(rows[0].levels_db[0], -0.3, kFigureTolerance);
  EXPECT_NEAR(rows[0].levels_db[near_1k], -34.3, kFigureTolerance);
  EXPECT_NEAR(rows[5].levels_db[near_1k], -0.7, kFigureTolerance);
  EXPECT_NEAR(rows[5].levels_db[239], -24.6, kFigureTolerance);
}

TEST(OrganToneCurves, RoundFourAndAQuarterMoveEveryCornerTwoOctaves) {
  for (const auto& [scale, factor] : {std::pair{4.0f, 4.0}, std::pair{0.25f, 0.25}}) {
    SCOPED_TRACE(scale);
    const std::vector<ToneCurve> rows = octave_tone_curves(scale);
    for (std::size_t row = 0; row < 6; ++row) {
      // Only the product of frequency and capacitance enters the ladder, so four times the
      // capacitors at f equals the unscaled row at 4f, which moves the corners down two octaves.
      expect_matches(rows[row], [&](double f) { return octave_reference(row, 1.0, f * factor); });
    }
  }
}

TEST(OrganToneCurves, SharpMovesTheOboePeakWithItsHeight) {
  for (const auto& [shift, peak_hz] : {std::pair{1.0f, 689.0}, std::pair{2.0f, 1378.0}}) {
    SCOPED_TRACE(shift);
    const ToneCurve oboe = resonator_curves(shift)[0];
    const std::size_t near_peak = nearest_grid_point(peak_hz);
    EXPECT_NEAR(oboe.levels_db[near_peak], 6.56, kFigureTolerance);
    for (const float level : oboe.levels_db) EXPECT_LE(level, 6.56f + 1e-4f);
    // Four grid points are about 12 percent in frequency, far enough from the peak for the level
    // to have dropped on both sides.
    EXPECT_LT(oboe.levels_db[near_peak - 4], oboe.levels_db[near_peak]);
    EXPECT_LT(oboe.levels_db[near_peak + 4], oboe.levels_db[near_peak]);
  }
}

TEST(OrganToneCurves, TheFluteCornerIsThreeDecibelsDown) {
  const ToneCurve flute = flute_curve(1000.0f, 0.0f, flute_level_db(8.0f));
  EXPECT_NEAR(flute.levels_db[0], 19.0, 0.05);
  EXPECT_NEAR(flute.levels_db[nearest_grid_point(1000.0)], 19.0 - 3.01, kFigureTolerance);
  // Checks the reference itself at exactly 1000 Hz, so an error in its scaling constant cannot
  // pass unnoticed as agreement with the curve.
  EXPECT_NEAR(db(flute_reference(1000.0, 1000.0, 0.0, 8.0)), 19.0 - 3.0103, 1e-3);
}

TEST(OrganToneCurves, BadInputsStayFiniteAndNothingFallsBelowTheFloor) {
  std::vector<ToneCurve> curves;
  // Each bad value goes into every argument at once, the level helpers included.
  for (const float bad : {kNaN, kInf, -kInf, 0.0f, -5.0f, 1e30f}) {
    curves.push_back(flute_curve(bad, bad, flute_level_db(bad)));
    curves.push_back(reed_curve(bad, bad, reed_level_db(bad)));
    for (ToneCurve& row : octave_tone_curves(bad)) curves.push_back(std::move(row));
    for (ToneCurve& resonator : resonator_curves(bad)) curves.push_back(std::move(resonator));
  }
  // At 20 Hz the cut alone takes 120 dB from a level of -101, so this finite input runs well under
  // -180 and has to be held at the floor.
  curves.push_back(flute_curve(1.0f, 20000.0f, -101.0f));
  for (const ToneCurve& curve : curves) {
    ASSERT_EQ(curve.levels_db.size(), 240u) << curve.name;
    for (const float level : curve.levels_db) {
      EXPECT_TRUE(std::isfinite(level)) << curve.name;
      EXPECT_GE(level, -180.0f) << curve.name;
    }
  }
}

TEST(OrganToneCurves, ResonatorsUseTheEngineValuesInTableOrder) {
  const std::vector<ToneCurve> curves = resonator_curves(1.0f);
  for (std::size_t i = 0; i < 3; ++i) {
    // Reading each curve at its own table frequency ties the curves' order to the table: a swapped
    // pair would miss its gain there.
    const std::size_t peak = nearest_grid_point(kResonators[i].hz);
    EXPECT_NEAR(curves[i].levels_db[peak], kResonators[i].gain_db, kFigureTolerance) << curves[i].name;
  }
}

}  // namespace
}  // namespace vornikel
