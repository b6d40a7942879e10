// The voicings' glide: where one step of it lands, down to the sign of zero.
#include "drevolt/synthesis/voicing_smoothing.h"
#include "tests/support/float_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace drevolt {
namespace {

using test_support::kNaN;
using test_support::kInf;

TEST(SmoothToward, OneStepLandsWhereTheRuleSays) {
  struct Case {
    const char* name;
    float current;
    float target;
    float expected;
  };
  // With coefficient 0.25 a step from 1 towards 0 lands on 1 - 0.25 = 0.75. Near 1 a float can't
  // move by a quarter of 6e-8, so without the jump to the target within 1e-7 that glide would
  // stall just short of it.
  const Case cases[] = {
      {"glides by the coefficient", 0.0f, 1.0f, 0.25f},
      {"within 1e-7 ends on the target", 1.0f - 5e-8f, 1.0f, 1.0f},
      {"an ended glide stays", 0.5f, 0.5f, 0.5f},
      {"-0 towards +0 becomes +0", -0.0f, 0.0f, 0.0f},
      {"+0 towards -0 becomes -0", 0.0f, -0.0f, -0.0f},
      {"NaN towards NaN becomes +0", kNaN, kNaN, 0.0f},
      {"NaN target counts as +0", -0.0f, kNaN, 0.0f},
      {"infinite current jumps", kInf, 2.0f, 2.0f},
      {"infinite target counts as 0", 1.0f, -kInf, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float current = c.current;
    smooth_toward(current, c.target, 0.25f);
    // Bits are compared because == takes -0 and +0 as equal, which would let the signed-zero cases
    // pass with the wrong sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(current), std::bit_cast<uint32_t>(c.expected)) << current;
  }
}

}  // namespace
}  // namespace drevolt
