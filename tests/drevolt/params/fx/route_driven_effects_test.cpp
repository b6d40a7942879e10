/*
 * Checks which effects count as driven by the modulation matrix. A target index maps to an effect
 * index or to none, a single route adds the conditions on bypass and amount, and the matrix-wide
 * function gathers both routes into one flag per effect.
 */
#include "drevolt/params/fx/route_driven_effects.h"
#include "tests/support/float_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace drevolt {
namespace {

using test_support::kInf;

TEST(RouteDrivenEffects, TargetsMapToTheirEffects) {
  // Targets 0 to 2 belong to no indexed effect. From 3 on, neighbouring targets share an effect,
  // in groups of three or four: 9 to 11 give effect 2, and 12 to 15 give effect 3.
  const std::optional<size_t> none;
  const std::optional<size_t> expected[26] = {none, none, none, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3,
                                              3,    3,    3,    4, 4, 4, 5, 5, 5, 6, 6, 6, 6};
  for (int32_t target = 0; target < 26; ++target) {
    SCOPED_TRACE(target);
    EXPECT_EQ(effect_of_mod_target(target), expected[target]);
  }
  // One step outside the table on either side must give none as well.
  EXPECT_EQ(effect_of_mod_target(-1), none);
  EXPECT_EQ(effect_of_mod_target(26), none);
}

TEST(RouteDrivenEffects, OnlyALiveRouteWithARealAmountCounts) {
  struct Case {
    const char* name;
    bool bypassed;
    int32_t target;
    float amount;
    std::optional<size_t> effect;
  };
  const Case cases[] = {
      {"chorus rate", false, 9, 0.5f, 2},
      {"negative amount", false, 9, -0.25f, 2},
      {"bypassed", true, 9, 0.5f, std::nullopt},
      {"amount 0", false, 9, 0.0f, std::nullopt},
      {"amount -0", false, 9, -0.0f, std::nullopt},
      {"infinite amount", false, 9, kInf, std::nullopt},
      {"NaN amount", false, 9, std::numeric_limits<float>::quiet_NaN(), std::nullopt},
      {"rotary speed", false, 1, 1.0f, std::nullopt},
      {"rotary brake", false, 2, 1.0f, std::nullopt},
      {"EQ high gain", false, 25, 1.0f, 6},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    EXPECT_EQ(effect_driven_by_route(item.bypassed, item.target, item.amount), item.effect);
  }
}

TEST(RouteDrivenEffects, ReadsBothRoutesOfTheMatrix) {
  ModMatrixParams matrix;  // route 1 drives the rotary speed, route 2 has no target
  EXPECT_EQ(effects_driven_by_routes(matrix), (std::array<bool, 8>{}));
  matrix.slots[0].dst.set_plain(static_cast<float>(ModTarget::FxDelayMix));
  matrix.slots[1].dst.set_plain(static_cast<float>(ModTarget::FxFilterCutoff));
  // The delay mix sets flag 4 and the filter cutoff flag 0; entries left out of the initializer
  // are false. Bypassing the second route then clears flag 0 alone.
  EXPECT_EQ(effects_driven_by_routes(matrix), (std::array<bool, 8>{true, false, false, false, true}));
  matrix.slots[1].byp.set_plain(1.0f);
  EXPECT_EQ(effects_driven_by_routes(matrix), (std::array<bool, 8>{false, false, false, false, true}));
}

}  // namespace
}  // namespace drevolt
