/*
 * Checks how eq_bands turns the nine user settings into an array of EqBand, one entry per band in
 * the order low cut, low shelf, peak, high shelf, high cut. Tests start from neutral(), where each
 * band is off, and change fields from there. One test covers which values switch a band on, the
 * other which values are clamped on the way.
 */
#include "drevolt/effects/eq/eq_band.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drevolt {
namespace {

// Every band off: cuts at the ends of the range, gains at 0 dB.
EqBandSettings neutral() { return {20.0f, 100.0f, 0.0f, 1000.0f, 0.0f, 1.0f, 8000.0f, 0.0f, 20000.0f}; }

// One changed setting and its expected effect: field is a pointer to member, so a single loop can
// write any of the float settings, and band is the index in the result that the setting controls.
struct ThresholdCase {
  const char* name;
  float EqBandSettings::*field;
  float value;
  std::size_t band;
  bool on;
};

TEST(EqBands, SwitchBandsAtTheirThresholds) {
  const ThresholdCase cases[] = {
      {"low cut 20 Hz", &EqBandSettings::low_cut_hz, 20.0f, 0, false},
      {"low cut 21 Hz", &EqBandSettings::low_cut_hz, 21.0f, 0, true},
      {"high cut 20000 Hz", &EqBandSettings::high_cut_hz, 20000.0f, 4, false},
      {"high cut 19999 Hz", &EqBandSettings::high_cut_hz, 19999.0f, 4, true},
      {"low gain 0.01 dB", &EqBandSettings::low_gain_db, 0.01f, 1, false},
      {"low gain 0.02 dB", &EqBandSettings::low_gain_db, 0.02f, 1, true},
      {"mid gain -0.01 dB", &EqBandSettings::mid_gain_db, -0.01f, 2, false},
      {"mid gain -0.02 dB", &EqBandSettings::mid_gain_db, -0.02f, 2, true},
      {"high gain 0.01 dB", &EqBandSettings::high_gain_db, 0.01f, 3, false},
      {"high gain 0.02 dB", &EqBandSettings::high_gain_db, 0.02f, 3, true},
      {"low cut NaN", &EqBandSettings::low_cut_hz, NAN, 0, false},
      {"high cut NaN", &EqBandSettings::high_cut_hz, NAN, 4, false},
      {"high cut -inf", &EqBandSettings::high_cut_hz, -INFINITY, 4, false},
      {"mid gain inf", &EqBandSettings::mid_gain_db, INFINITY, 2, false},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting again from neutral() keeps one case's value from switching a band on in the next.
    EqBandSettings settings = neutral();
    settings.*c.field = c.value;
    const std::array<EqBand, kEqBandCount> bands = eq_bands(settings);
    for (std::size_t i = 0; i < kEqBandCount; ++i) {
      // The bands the case does not touch must stay off too, so a setting wired to the wrong band
      // fails.
      const bool expect_on = i == c.band && c.on;
      EXPECT_EQ(bands[i].kind != EqBandKind::Off, expect_on) << "band " << i;
    }
  }
}

// Gains are held to -30..30 dB and Q to 0.1..20, while even a negative frequency passes, since the
// design bounds it against the sample rate.
TEST(EqBands, HoldGainAndQInRangeAndPassFrequenciesUnchanged) {
  EqBandSettings settings = neutral();
  settings.low_cut_hz = 5.0e5f;
  settings.low_gain_db = 45.0f;
  settings.mid_freq_hz = -3.0f;
  settings.mid_gain_db = -80.0f;
  settings.mid_q = 0.0f;
  settings.high_gain_db = 6.0f;
  settings.high_cut_hz = 2.0f;
  const std::array<EqBand, kEqBandCount> bands = eq_bands(settings);
  EXPECT_EQ(bands[0], (EqBand{EqBandKind::LowCut, 5.0e5f, 0.0f, 0.0f}));
  EXPECT_EQ(bands[1], (EqBand{EqBandKind::LowShelf, 100.0f, 30.0f, 0.0f}));
  EXPECT_EQ(bands[2], (EqBand{EqBandKind::Peak, -3.0f, -30.0f, 0.1f}));
  EXPECT_EQ(bands[3], (EqBand{EqBandKind::HighShelf, 8000.0f, 6.0f, 0.0f}));
  EXPECT_EQ(bands[4], (EqBand{EqBandKind::HighCut, 2.0f, 0.0f, 0.0f}));
  // The first call covers the lower Q bound (0 becomes 0.1); this one covers the upper, 50
  // becoming 20.
  settings.mid_gain_db = 3.0f;
  settings.mid_q = 50.0f;
  EXPECT_EQ(eq_bands(settings)[2].q, 20.0f);
}

}  // namespace
}  // namespace drevolt
