// The registration readouts of both models, from the parameter values alone.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "src/editor/compact_panels.h"
#include "src/editor/continental_panels.h"
#include "src/params/vornikel_params.h"

namespace {

using vornikel::RegistrationReadout;
using vornikel::VornikelParams;

// The tests set plain parameter values and compare the whole readout, made of summary, caption and
// warning flag, with a table of expected ones. No editor or layout is involved: each case gets its
// own VornikelParams, so none sees another's values.
constexpr const char* kContinentalCaption = "16' 8' 4' IV \u00B7 ~ M";
constexpr const char* kContinentalWarning = "~ and M are both down: nothing sounds.";

TEST(ContinentalReadout, RoundsEachDrawbarAndWarnsOnlyWhenBothVoicesAreTrulyDown) {
  struct Case {
    std::array<float, 6> drawbars;
    RegistrationReadout want;
  };
  // Drawbars are listed as 16', 8', 4', IV, ~, M. The summary rounds to the nearest whole number
  // with halves going up: 7.5 shows 8, 0.49 shows 0 and 0.5 shows 1. The warning looks at the
  // unrounded values, so ~ at 0.3 shows 0 but does not warn.
  const std::vector<Case> cases{
      {{8, 8, 0, 0, 8, 0}, {"8 8 0 0 \u00B7 8 0", kContinentalCaption, false}},
      {{8, 8, 8, 8, 0, 0}, {"8 8 8 8 \u00B7 0 0", kContinentalWarning, true}},
      {{0, 0, 0, 0, 0.3f, 0}, {"0 0 0 0 \u00B7 0 0", kContinentalCaption, false}},
      {{7.5f, 0.49f, 0.5f, 3.2f, 0, 6.6f}, {"8 0 1 3 \u00B7 0 7", kContinentalCaption, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want.summary);
    VornikelParams params;
    for (std::size_t i = 0; i < 6; ++i) params.sliders[i].slider.set_plain(c.drawbars[i]);
    EXPECT_EQ(vornikel::continental::continental_readout(params), c.want);
  }
}

TEST(CompactReadout, BoosterOrVoiceTabsWithTheirWarnings) {
  struct Case {
    std::vector<int> voice_tabs;
    std::vector<int> boosters;
    RegistrationReadout want;
  };
  const char* no_footage = "MTB On with no 16', 8' or 4' tab: the treble is silent.";
  // Booster index 4, MTB On, decides which set counts. With it down, voice tabs are ignored, and
  // All (3) is no footage, so {3, 4} still warns. With it up, Booster tabs are ignored, so {0, 1,
  // 3} reads as no tab down.
  const std::vector<Case> cases{
      {{}, {0, 2, 3, 4}, {"Booster 16' 4' \u00B7 All", "MTB On: the Booster replaces the voice tabs.", false}},
      {{1, 2}, {1, 4}, {"Booster 8'", "MTB On: the Booster replaces the voice tabs.", false}},
      {{0}, {4}, {"Booster, no footage", no_footage, true}},
      {{}, {3, 4}, {"Booster, no footage", no_footage, true}},
      {{}, {}, {"No voice tabs down", "No tab is down: the treble is silent.", true}},
      {{}, {0, 1, 3}, {"No voice tabs down", "No tab is down: the treble is silent.", true}},
      {{1, 2}, {}, {"Strings 16' + Flute 8' \u00B7 Oboe 8'", "Voice tabs, at the footages their names give.", false}},
      {{0, 4, 6},
       {},
       {"Bass 16' \u00B7 Strings 8' + Flute 4' \u00B7 Strings 4'", "Voice tabs, at the footages their names give.",
        false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want.summary);
    VornikelParams params;
    // Both sets are cleared first, because a tab that is down by default would otherwise slip into
    // every case.
    for (auto& tab : params.tabs) tab.tab.set_plain(0.0f);
    for (auto& booster : params.mtbs) booster.mtb.set_plain(0.0f);
    for (const int tab : c.voice_tabs) params.tabs[tab].tab.set_plain(1.0f);
    for (const int booster : c.boosters) params.mtbs[booster].mtb.set_plain(1.0f);
    EXPECT_EQ(vornikel::compact::compact_readout(params), c.want);
  }
}

}  // namespace
