/*
 * Records the quads each composite painter emits and compares them with a written-out stack of
 * layers. A test paints once into the fixture's recording painter, then either hands the whole
 * stack to the shared comparison or reads single quads by index. Index 0 is painted first and lies
 * at the bottom, so the order of a list is part of what is checked. Each test gets a fresh fixture
 * from gtest, so no quads carry over.
 */
#include "ambrisk/widgets/looks/composite_looks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ambrisk/widgets/style_expectations.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {
namespace {

using namespace ambrisk::testing;
using toolkit::Border;
using toolkit::Quad;
using toolkit::RecordingPainter;
using toolkit::Rect;
using toolkit::Shadow;

constexpr Color clear{0, 0, 0, 0};

struct Layer {
  Rect bounds;
  Border border;
  Shadow shadow;
  toolkit::Background background;
};

class CompositeLooks : public ::testing::Test {
 protected:
  // The first size check counts calls of every kind and the second only quads, so a text or
  // geometry call among the layers fails too. Both must hold before the loop may index quads by
  // want's positions.
  void expect_layers(const std::vector<Layer>& want) {
    ASSERT_EQ(painter_.calls().size(), want.size());
    const std::vector<RecordingPainter::QuadCall> quads = painter_.quads();
    ASSERT_EQ(quads.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "layer " << i);
      EXPECT_EQ(quads[i].quad.bounds, want[i].bounds);
      EXPECT_EQ(quads[i].quad.border, want[i].border);
      EXPECT_EQ(quads[i].quad.shadow, want[i].shadow);
      EXPECT_EQ(quads[i].background, want[i].background);
    }
  }

  // Must stay above painter_, which is constructed from it; members are initialised in declaration
  // order.
  toolkit::MonospaceTextMeasure measure_;
  RecordingPainter painter_{measure_};
};

TEST_F(CompositeLooks, InsetPanelIsPanelShadeAndGlint) {
  inset_panel(painter_, {10, 20, 100, 40});
  // The shade is inset by 1 on each side, giving 98 by 38, and fades out over 3 pixels, hence
  // 3/38. The glint starts 4 in from each side and lies just below the panel, at 20 + 40 = 60.
  expect_layers({
      {{10, 20, 100, 40}, {SHADOW, 1.0f, {4, 4, 4, 4}}, {}, SURFACE_DEEPEST},
      {{11, 21, 98, 38}, radius(3), {}, vgrad({{0.0f, Color{0, 0, 0, 0.55f}}, {3.0f / 38.0f, clear}})},
      {{14, 60, 92, 1}, radius(0), {}, Color{1, 1, 1, 0.07f}},
  });
}

TEST_F(CompositeLooks, InsetPanelShadeCoversAtMostHalfALowPanel) {
  // The inner height is 4 - 2 = 2, so a 3-pixel fade would end at offset 1.5; it is held at 0.5.
  inset_panel(painter_, {0, 0, 100, 4});
  const toolkit::GradientFill shade = std::get<toolkit::GradientFill>(painter_.quads()[1].background);
  EXPECT_EQ(shade.stops[1].offset, 0.5f);
}

TEST_F(CompositeLooks, InsetPanelOfNoSizeKeepsItsInnerLayersEmpty) {
  // The insets still move the origins, by 1 and by 4, but the sizes stop at 0 instead of turning
  // negative.
  inset_panel(painter_, {5, 5, 0, 0});
  EXPECT_EQ(painter_.quads()[1].quad.bounds, (Rect{6, 6, 0, 0}));
  EXPECT_EQ(painter_.quads()[2].quad.bounds, (Rect{9, 5, 0, 1}));
}

TEST_F(CompositeLooks, WellFillIsTroughShadeAndGlintFadedByAlpha) {
  well_fill(painter_, {0, 0, 80, 12}, 4, 0.5f);
  expect_layers({
      {{0, 0, 80, 12}, radius(4), {}, SURFACE_WELL.with_alpha(0.5f)},
      {{0, 0, 80, 12}, radius(4), {}, vgrad({{0.0f, Color{0, 0, 0, 0.55f * 0.5f}}, {3.0f / 12.0f, clear}})},
      {{4, 12, 72, 1}, radius(0), {}, Color{1, 1, 1, 0.07f * 0.5f}},
  });
}

TEST_F(CompositeLooks, WellFillGlintInsetStopsAtHalfTheWidth) {
  // The asked inset of 10 is cut to 6 / 2 = 3, which leaves a width of 0.
  well_fill(painter_, {0, 0, 6, 4}, 10, 1.0f);
  EXPECT_EQ(painter_.quads()[2].quad.bounds, (Rect{3, 4, 0, 1}));
  const toolkit::GradientFill shade = std::get<toolkit::GradientFill>(painter_.quads()[1].background);
  EXPECT_EQ(shade.stops[1].offset, 0.5f);
}

TEST_F(CompositeLooks, RaisedFillIsFaceOverShadowThenSheen) {
  const Color a = CONTROL_HIGH;
  const Color b = CONTROL_LOW.with_alpha(0.5f);
  // The fade multiplies the alpha a colour already has: b comes in at 0.5 and is expected at 0.25.
  raised_fill(painter_, {0, 0, 40, 20}, a, b, 6, 0.5f);
  const float e = 1.0f / 20.0f;
  expect_layers({
      {{0, 0, 40, 20}, radius(6), {Color{0, 0, 0, 0.45f * 0.5f}, 0, 1, 2},
       vgrad(a.with_alpha(0.5f), b.with_alpha(0.25f))},
      {{0, 0, 40, 20}, radius(6), {},
       vgrad({{0.0f, Color{1, 1, 1, 0.07f * 0.5f}}, {e, clear}, {1.0f - e, clear}, {1.0f, Color{0, 0, 0, 0.28f * 0.5f}}})},
  });
}

TEST_F(CompositeLooks, RaisedFillSheenOfALowFaceMeetsInTheMiddle) {
  // A plain 1 / h would be 1 here and put the two middle stops in reverse order, at 1 and 0.
  raised_fill(painter_, {0, 0, 40, 1}, CONTROL_HIGH, CONTROL_LOW, 2, 1.0f);
  const toolkit::GradientFill sheen = std::get<toolkit::GradientFill>(painter_.quads()[1].background);
  EXPECT_EQ(sheen.stops[1].offset, 0.5f);  // e = 1 / max(h, 2)
  EXPECT_EQ(sheen.stops[2].offset, 0.5f);
}

TEST_F(CompositeLooks, PressedFillIsTheRaisedGradientUpsideDownWithATopShade) {
  // The colours are passed in the same order as for a raised face; the swap happens inside, and no
  // shadow is cast.
  pressed_fill(painter_, {0, 0, 40, 20}, CONTROL_HIGH, CONTROL_LOW, 6, 1.0f);
  expect_layers({
      {{0, 0, 40, 20}, radius(6), {}, vgrad(CONTROL_LOW, CONTROL_HIGH)},
      {{0, 0, 40, 20}, radius(6), {}, vgrad({{0.0f, Color{0, 0, 0, 0.55f}}, {3.0f / 20.0f, clear}})},
  });
}

}  // namespace
}  // namespace ambrisk
