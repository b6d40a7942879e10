/*
 * Checks how a scale is fitted from two sizes and how pixel lengths are scaled and rounded with
 * it. The scale is in a cell reached through ui_scale_cell(), and the ui_px functions read it on
 * every call, so writing the cell changes their next result. Since that state outlives a test, the
 * fixture saves it on construction and puts it back in TearDown.
 */
#include "ambrisk/widgets/looks/ui_scale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace ambrisk {
namespace {

// Sets the calling thread's scale for one test and restores it after, as the root view does.
class ScaleFixture : public ::testing::Test {
 protected:
  void TearDown() override { *ui_scale_cell() = saved_; }
  // Read while the fixture is being constructed, before the test body can write the cell.
  // GoogleTest builds a new fixture for each test, so the saved value is fresh each time.
  float saved_ = *ui_scale_cell();
};

using UiScale = ScaleFixture;

struct FitCase {
  float aw, ah, bw, bh, want;
};

// The ratios are aw / bw and ah / bh. 1800 × 1160 over 900 × 580 gives 2 and 2, cut to 1.75. 1350
// × 580 gives 1.5 and 1, so the smaller one wins. A zero divisor makes the whole result 1, even
// though the other ratio would be about 1.21.
TEST(FitUiScale, TakesTheSmallerRatioClampedToOneToOnePointSevenFive) {
  const std::vector<FitCase> cases = {
      {900, 580, 900, 580, 1.0f},  {1800, 1160, 900, 580, 1.75f}, {1350, 580, 900, 580, 1.0f},
      {450, 290, 900, 580, 1.0f},  {1000, 700, 0, 580, 1.0f},     {1080, 696, 900, 580, 1.2f},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.aw << " x " << c.ah << " over " << c.bw << " x " << c.bh);
    EXPECT_FLOAT_EQ(fit_ui_scale(c.aw, c.ah, c.bw, c.bh), c.want);
  }
}

TEST(FitUiScale, IgnoresAnUndefinedRatioAndFallsBackToOne) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // The NaN width drops out and the height alone decides: 696 / 580 = 1.2. When both ratios are
  // infinite the result is 1, not the upper limit of 1.75.
  EXPECT_FLOAT_EQ(fit_ui_scale(nan, 696, 900, 580), 1.2f);
  EXPECT_FLOAT_EQ(fit_ui_scale(nan, nan, 900, 580), 1.0f);
  EXPECT_FLOAT_EQ(fit_ui_scale(inf, inf, 900, 580), 1.0f);
  EXPECT_FLOAT_EQ(fit_ui_scale(1000, 700, 900, -1), 1.0f);
}

TEST_F(UiScale, StartsAtOneAndScaledPixelsRoundHalvesAwayFromZero) {
  EXPECT_EQ(*ui_scale_cell(), 1.0f);
  EXPECT_EQ(ui_px_4(), 4.0f);
  EXPECT_EQ(ui_px_6(), 6.0f);
  EXPECT_EQ(ui_px_8(), 8.0f);
  EXPECT_EQ(ui_px_10(), 10.0f);
  EXPECT_EQ(ui_px_12(), 12.0f);
  // Halves tell the rounding modes apart: rounding to even would give 2 and -2 here.
  EXPECT_EQ(ui_px(2.5f), 3.0f);
  EXPECT_EQ(ui_px(-2.5f), -3.0f);

  *ui_scale_cell() = 1.25f;
  EXPECT_EQ(ui_px_6(), 8.0f);    // 7.5
  EXPECT_EQ(ui_px_10(), 13.0f);  // 12.5
  EXPECT_EQ(ui_px_4(), 5.0f);
  EXPECT_EQ(ui_px_8(), 10.0f);
  EXPECT_EQ(ui_px_12(), 15.0f);
  EXPECT_EQ(ui_px(3.0f), 4.0f);  // 3.75
}

TEST_F(UiScale, IsOnePerThread) {
  *ui_scale_cell() = 1.5f;
  std::atomic<float> seen{0.0f};
  std::atomic<float> scaled{0.0f};
  // The new thread starts with its own cell at 1 although this thread has just written 1.5. It
  // only stores what it sees, and the checks run on the test's thread after join().
  std::thread other([&] {
    seen = *ui_scale_cell();
    scaled = ui_px_10();
  });
  other.join();
  EXPECT_EQ(seen.load(), 1.0f);
  EXPECT_EQ(scaled.load(), 10.0f);
  EXPECT_EQ(*ui_scale_cell(), 1.5f);
  EXPECT_EQ(ui_px_10(), 15.0f);
}

}  // namespace
}  // namespace ambrisk
