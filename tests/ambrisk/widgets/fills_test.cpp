/*
 * Checks that five fill helpers paint plain quads: the test issues them in turn on one recording
 * painter, then compares the recorded bounds, corner radii and shadows by index with tables in the
 * same order.
 */
#include "ambrisk/widgets/looks/fills.h"

#include <gtest/gtest.h>

#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/widgets/style_expectations.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {
namespace {

using testing::radius;
using toolkit::Quad;
using toolkit::Rect;

TEST(Fills, EachIssuesOneQuadWithoutBorderOrShadow) {
  const toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter painter(measure);
  fill_rect(painter, {1, 2, 30, 40}, TRACK);
  fill_rounded_rect(painter, {1, 2, 30, 40}, TRACK, 5);
  fill_circle(painter, TRACK, {50, 60}, 7);
  hline(painter, TRACK, 10, 20, 30);
  vline(painter, TRACK, 10, 20, 30);
  const std::vector<Quad> quads = painter.quads_of(TRACK);
  ASSERT_EQ(quads.size(), 5u);
  ASSERT_EQ(painter.calls().size(), 5u);
  // The circle at (50, 60) with radius 7 becomes a 14 × 14 square starting at (43, 53). A 1 px
  // line is centred on its coordinate, so y 20 gives a top edge of 19.5.
  const std::vector<Rect> bounds = {{1, 2, 30, 40}, {1, 2, 30, 40}, {43, 53, 14, 14}, {10, 19.5f, 30, 1},
                                    {9.5f, 20, 1, 30}};
  const std::vector<float> radii = {0, 5, 7, 0, 0};
  for (std::size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(quads[i].bounds, bounds[i]);
    EXPECT_EQ(quads[i].border, radius(radii[i]));
    EXPECT_EQ(quads[i].shadow, toolkit::Shadow{});
  }
}

}  // namespace
}  // namespace ambrisk
