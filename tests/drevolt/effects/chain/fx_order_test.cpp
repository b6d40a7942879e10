/*
 * Checks that parse_fx_order turns stored integers into an order that names the eight effects once
 * each, even when entries are repeated, missing or out of range.
 */
#include "drevolt/effects/chain/fx_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace drevolt {
namespace {

using K = FxKind;

struct OrderCase {
  const char* name;
  std::vector<std::int32_t> values;
  FxOrder expected;
};

TEST(ParseFxOrder, BuildsAPermutation) {
  // Values number the kinds from 1 for Filter to 8 for Rotary. Zeros, repeats and values outside
  // that range are skipped, and the kinds not named follow in number order: {-3, 8} gives Rotary,
  // then 1 to 7.
  const OrderCase cases[] = {
      {"defaults", {1, 2, 7, 3, 4, 5, 8, 6},
       {K::Filter, K::Distortion, K::EQ, K::Chorus, K::Flanger, K::Delay, K::Rotary, K::Reverb}},
      {"repeats, empty and out of range", {2, 2, 0, 9, 5, 1, 1, 1},
       {K::Distortion, K::Delay, K::Filter, K::Chorus, K::Flanger, K::Reverb, K::EQ, K::Rotary}},
      {"all empty", {0, 0, 0, 0, 0, 0, 0, 0}, kIdentityFxOrder},
      {"negative and short", {-3, 8}, {K::Rotary, K::Filter, K::Distortion, K::Chorus, K::Flanger, K::Delay,
                                       K::Reverb, K::EQ}},
      {"reversed", {8, 7, 6, 5, 4, 3, 2, 1},
       {K::Rotary, K::EQ, K::Reverb, K::Delay, K::Flanger, K::Chorus, K::Distortion, K::Filter}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse_fx_order(c.values), c.expected);
  }
}

}  // namespace
}  // namespace drevolt
