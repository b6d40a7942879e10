/*
 * Checks that a pointer position is matched to the closest of several points, and that equaliser
 * parameters are turned into handle positions inside a plot. The plain point tests come first,
 * since picking a handle by pointer shows the same rules: a ten pixel reach, the earlier item on a
 * tie and an empty optional for a miss. The handle tests build parameters with the fixture's
 * helpers and measure against one fixed plot.
 */
#include "ambrisk/widgets/curves/point_hits.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace ambrisk {
namespace {

using toolkit::Point;

TEST(NearestPoint, FindsNothingInAnEmptyList) {
  EXPECT_EQ(nearest_point({}, {0, 0}), std::nullopt);
}

struct HitCase {
  const char* name;
  std::vector<Point> points;
  Point pointer;
  std::optional<std::size_t> hit;
};

TEST(NearestPoint, TakesTheNearestWithinTenPixelsAndTheEarlierOnATie) {
  // The first row is a 6-8-10 triangle, so its distance is exactly 10 and the limit is inclusive.
  // In the tie row, 105 and 95 both lie 5 px from 100, and index 1 wins over 2. A returned index
  // counts skipped points too: (0, 0) is out of reach, yet the hit after it is 1, not 0.
  const HitCase cases[] = {
      {"exactly 10 px away is a hit", {{106, 208}}, {100, 200}, 0},
      {"just over 10 px is a miss", {{106, 208.01f}}, {100, 200}, std::nullopt},
      {"the nearer wins", {{108, 200}, {103, 200}, {95, 200}}, {100, 200}, 1},
      {"a tie goes to the earlier", {{90, 200}, {105, 200}, {95, 200}}, {100, 200}, 1},
      {"out-of-range points are passed over", {{0, 0}, {100, 209}}, {100, 200}, 1},
      {"a point that is not a number never hits", {{std::numeric_limits<float>::quiet_NaN(), 200}}, {100, 200}, std::nullopt},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nearest_point(c.points, c.pointer), c.hit);
  }
}

TEST(NearestPoint, ContinuesFromAnEarlierBest) {
  const std::vector<Point> rest = {{104, 200}, {102, 200}};
  // The 5 is the index that rest[0] has in the whole sequence, so a hit on rest[1] comes back as
  // 6. Its distance of 2 beats the earlier best of 3, while rest[0] at 4 does not.
  const std::optional<PointHit> best = nearest_point_from(rest, 5, PointHit{2, 3.0f}, {100, 200});
  ASSERT_TRUE(best);
  EXPECT_EQ(best->index, 6u);
  EXPECT_EQ(best->distance, 2.0f);
  // An equal distance does not replace the earlier best, so ties keep the lower index across
  // separate calls as well.
  const std::optional<PointHit> kept = nearest_point_from(rest, 5, PointHit{2, 2.0f}, {100, 200});
  EXPECT_EQ(kept, (PointHit{2, 2.0f}));
}

class EqHandles : public ::testing::Test {
 protected:
  // The range is wider than the 20 Hz..20 kHz shown by the plot, so tests can build values that
  // need clamping.
  static framework::FloatParameter frequency(float hz) {
    return {"Frequency", hz, framework::FloatOptions{framework::ValueRange::linear(0.0f, 30000.0f)}};
  }
  static framework::FloatParameter gain(float db) {
    return {"Gain", db, framework::FloatOptions{framework::ValueRange::linear(-48.0f, 48.0f)}};
  }

  // Spans x 10..410 and y 20..220, which puts 0 dB at y 120.
  const toolkit::Rect plot_{10.0f, 20.0f, 400.0f, 200.0f};
};

TEST_F(EqHandles, PutsACutHandleOnTheZeroDecibelLine) {
  const framework::FloatParameter hz = frequency(632.456f);  // the geometric middle of 20 Hz..20 kHz
  const Point p = eq_handle_position({&hz, nullptr}, plot_);
  EXPECT_NEAR(p.x, 210.0f, 0.01f);
  EXPECT_EQ(p.y, 120.0f);
}

TEST_F(EqHandles, ClampsFrequenciesAndGainsToTheEdges) {
  const framework::FloatParameter low = frequency(10.0f);
  const framework::FloatParameter high = frequency(25000.0f);
  const framework::FloatParameter loud = gain(30.0f);
  const framework::FloatParameter quiet = gain(-40.0f);
  EXPECT_EQ(eq_handle_position({&low, &loud}, plot_), (Point{10.0f, 20.0f}));
  EXPECT_EQ(eq_handle_position({&high, &quiet}, plot_), (Point{410.0f, 220.0f}));
  // 12 dB is half of the 24 dB between the centre line and the edge: 120 - 100 × 12 / 24 = 70.
  const framework::FloatParameter twelve = gain(12.0f);
  EXPECT_EQ(eq_handle_position({&low, &twelve}, plot_).y, 70.0f);
}

TEST_F(EqHandles, FindsTheNearestHandleAndTheEarlierOnATie) {
  const framework::FloatParameter cut_hz = frequency(20.0f);
  const framework::FloatParameter shelf_hz = frequency(20.0f);
  const framework::FloatParameter shelf_db = gain(0.0f);
  const framework::FloatParameter peak_hz = frequency(20000.0f);
  const std::array<EqHandle, 3> handles = {EqHandle{&cut_hz, nullptr}, EqHandle{&shelf_hz, &shelf_db},
                                           EqHandle{&peak_hz, nullptr}};
  EXPECT_EQ(eq_handle_at(handles, plot_, {14, 120}), 0u);  // the cut and the shelf share a place
  // The last handle sits at (410, 120), about 7.1 px from this pointer.
  EXPECT_EQ(eq_handle_at(handles, plot_, {405, 125}), 2u);
  EXPECT_EQ(eq_handle_at(handles, plot_, {200, 120}), std::nullopt);
  EXPECT_EQ(eq_handle_at({}, plot_, {14, 120}), std::nullopt);
}

}  // namespace
}  // namespace ambrisk
