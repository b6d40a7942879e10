/*
 * Checks the row list that each of the eight effects gets on its panel, and the two rows that the
 * effect's pad drives. A row ties a label to a parameter of the set and may carry a modulation
 * knob index. Pad positions are stored in the set as row numbers, and fx_pad_axes turns them into
 * two different rows that exist. The tests write a pad through set_pad and read the rows back,
 * using one number for both the effect and its pad.
 */
#include "drevolt/params/fx/fx_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using testing::kPluginFxOrder;

FxKind kind(size_t index) { return static_cast<FxKind>(index); }

class FxPanelTest : public ::testing::Test {
 protected:
  std::vector<std::string> labels(size_t effect) {
    std::vector<std::string> texts;
    for (const FxPanelRow& row : fx_panel_params(fx, kind(effect))) texts.emplace_back(row.label);
    return texts;
  }
  void set_pad(size_t effect, int32_t x, int32_t y) {
    fx.fx_pad[effect].x.set_plain(static_cast<float>(x));
    fx.fx_pad[effect].y.set_plain(static_cast<float>(y));
  }

  // The test framework builds a new fixture for each test, so a pad or switch changed in one test
  // never reaches another.
  FxParams fx{FactoryPreset::sound(0).fx, kPluginFxOrder};
};

TEST_F(FxPanelTest, RowsOfEachEffectInPanelOrder) {
  using Labels = std::vector<std::string>;
  EXPECT_EQ(labels(0), (Labels{"Cutoff", "Resonance", "Mix"}));
  EXPECT_EQ(labels(1), (Labels{"Drive", "Tone", "Mix", "Bias", "Low cut", "Presence", "Crossover", "Low keep"}));
  EXPECT_EQ(labels(2), (Labels{"Rate", "Depth", "Time", "Mix", "Spread", "Phase", "Tone", "Drift"}));
  EXPECT_EQ(labels(3), (Labels{"Time", "Feedback", "Rate", "Depth", "Mix", "Phase", "Damp"}));
  EXPECT_EQ(labels(4), (Labels{"Time", "Feedback", "Low cut", "High cut", "Mix"}));
  EXPECT_EQ(labels(5), (Labels{"Size", "Damping", "Width", "Pre-delay", "Mix"}));
  EXPECT_EQ(labels(6),
            (Labels{"Mid freq", "Mid gain", "Low", "Low gain", "Q", "High", "High gain", "Low cut", "High cut", "Mix"}));
  EXPECT_EQ(labels(7), (Labels{"Spread", "Distance", "Balance", "Mix"}));
}

// A label need not match the member's name: the flanger's "Time" row drives its delay parameter.
TEST_F(FxPanelTest, RowsPointAtTheParametersTheyAreLabelledFor) {
  const std::vector<FxPanelRow> flanger = fx_panel_params(fx, kind(3));
  EXPECT_EQ(flanger[0].parameter, &fx.flanger.delay);
  EXPECT_EQ(flanger[1].parameter, &fx.flanger.fb);
  EXPECT_EQ(flanger[6].parameter, &fx.flanger.damp);
  const std::vector<FxPanelRow> eq = fx_panel_params(fx, kind(6));
  EXPECT_EQ(eq[0].parameter, &fx.eq.mfreq);
  EXPECT_EQ(eq[3].parameter, &fx.eq.lgain);
  EXPECT_EQ(eq[9].parameter, &fx.eq.mix);
  EXPECT_EQ(fx_panel_params(fx, kind(5))[3].parameter, &fx.reverb.pre);
}

// The lists hold 3 + 8 + 8 + 7 + 5 + 5 + 10 + 4 = 50 rows, of which 23 carry a knob. One hit for
// each of 0 to 22 plus a total of 23 rules out both duplicates and indexes beyond 22.
TEST_F(FxPanelTest, EveryModKnobIndexOccursInExactlyOneRow) {
  std::multiset<int> knobs;
  std::set<const framework::FloatParameter*> parameters;
  size_t rows = 0;
  for (size_t effect = 0; effect < 8; ++effect) {
    for (const FxPanelRow& row : fx_panel_params(fx, kind(effect))) {
      ++rows;
      parameters.insert(row.parameter);
      if (row.mod_knob != kNoModKnob) knobs.insert(row.mod_knob);
    }
  }
  for (int knob = 0; knob <= 22; ++knob) EXPECT_EQ(knobs.count(knob), 1u) << knob;
  EXPECT_EQ(knobs.size(), 23u);
  EXPECT_EQ(parameters.size(), rows);  // no parameter on two rows
  // The modulated targets, by ModTarget value minus 3: rate 6 chorus, feedback 11 flanger, ...
  EXPECT_EQ(fx_panel_params(fx, kind(2))[0].mod_knob, 6);
  EXPECT_EQ(fx_panel_params(fx, kind(3))[1].mod_knob, 11);
  EXPECT_EQ(fx_panel_params(fx, kind(6))[3].mod_knob, 19);
}

TEST_F(FxPanelTest, ListsDoNotDependOnValues) {
  const std::vector<std::string> before = labels(6);
  fx.eq.mix.set_plain(1.0f);
  fx.eq.on.set_plain(0.0f);
  set_pad(6, 9, 3);
  EXPECT_EQ(labels(6), before);
}

TEST_F(FxPanelTest, PadAxesAreTwoDifferentRowsOfTheEffect) {
  struct Case {
    const char* name;
    size_t effect;
    int32_t x, y;
    size_t want_x, want_y;
  };
  const Case cases[] = {
      {"filter on one row", 0, 2, 2, 2, 0},    {"rotary x beyond", 7, 15, 1, 3, 1},
      {"rotary both beyond", 7, 15, 15, 3, 0}, {"reverb on its last row", 5, 4, 4, 4, 0},
      {"EQ default", 6, 0, 1, 0, 1},           {"EQ last rows", 6, 9, 8, 9, 8},
      {"delay swapped", 4, 1, 0, 1, 0},
  };
  // The x row wins: a position past the end becomes the last row, and y gives way if it lands on
  // the same one. Rotary has four rows, so 15 and 15 both become 3, and y moves on to row 0.
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    set_pad(item.effect, item.x, item.y);
    EXPECT_EQ(fx_pad_axes(fx, kind(item.effect)), std::make_pair(item.want_x, item.want_y));
  }
}

TEST_F(FxPanelTest, PadDefaultsDriveTheFirstTwoRowsAndTheTopClampsToTheLastRow) {
  const FxParams defaults{FactoryPreset::sound(0).fx, kPluginFxOrder};
  for (size_t effect = 0; effect < 8; ++effect) {
    SCOPED_TRACE(effect);
    EXPECT_EQ(fx_pad_axes(defaults, kind(effect)), std::make_pair(size_t{0}, size_t{1}));
    // The lists have at least three rows, so the subtraction cannot wrap below zero.
    const size_t last = fx_panel_params(fx, kind(effect)).size() - 1;
    set_pad(effect, 15, 15);
    EXPECT_EQ(fx_pad_axes(fx, kind(effect)), std::make_pair(last, size_t{0}));
  }
}

}  // namespace
}  // namespace drevolt
