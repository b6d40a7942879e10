/*
 * Checks the mapping of frequency and level to plot fractions from 0 to 1, clamped at both ends.
 */
#include "ambrisk/widgets/curves/plot_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ambrisk {
namespace {

struct Case {
  float in, want;
};

// The middle is the geometric mean, sqrt(20 * 20000), about 632.46 Hz. NaN maps to 0.
TEST(FreqToX, IsLogarithmicFromTwentyHertzToTwentyKilohertz) {
  const std::vector<Case> cases = {{10, 0}, {20, 0}, {632.46f, 0.5f}, {20000, 1}, {40000, 1}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(freq_to_x(c.in), c.want, 1e-5f);
  }
}

// Louder is nearer 0: -21 gives (6 + 21) / 54 = 0.5.
TEST(DbToY, IsLinearFromPlusSixToMinusFortyEight) {
  const std::vector<Case> cases = {{6, 0}, {-21, 0.5f}, {-48, 1}, {12, 0}, {-60, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_FLOAT_EQ(db_to_y(c.in), c.want);
  }
}

}  // namespace
}  // namespace ambrisk
