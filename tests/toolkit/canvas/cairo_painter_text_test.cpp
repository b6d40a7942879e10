// Pixel probes of text: alignment, vertical centring, measuring then drawing, glyph sources, icons.
#include <cmath>

#include "tests/toolkit/canvas/canvas_fixture.h"
#include "toolkit/text/text_placement.h"

namespace toolkit::test {
namespace {

// Where the ink of a row range lies: coverage-weighted centre and extreme columns or rows.
struct Ink {
  // Sum of the red values of the counted pixels: a fully white one adds 255, an antialiased one
  // less. 0 means that no ink was found.
  double mass = 0.0;
  // In device pixels, measured to pixel centres, so a single inked pixel in column 3 gives 3.5.
  double center_x = 0.0;
  double center_y = 0.0;
  // The extremes start beyond each other, so the first inked pixel sets both. Without ink they
  // keep these values, and `right` stays -1.
  int left = 1 << 20;
  int right = -1;
  int top = 1 << 20;
  int bottom = -1;
};

// Reads the red channel alone, so it suits light text on black. Values up to kTolerance count as
// background, which keeps faint rounding from widening the extremes. Each pixel pulls the centre
// in proportion to its value: columns 3 and 4 at equal strength give (3.5 + 4.5) / 2 = 4.
Ink ink_of(const OffscreenImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int value = image.pixel(x, y).r;
      if (value <= kTolerance) continue;
      ink.mass += value;
      ink.center_x += value * (x + 0.5);
      ink.center_y += value * (y + 0.5);
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  // An empty image keeps its centres at 0 instead of dividing 0 by 0.
  if (ink.mass > 0) {
    ink.center_x /= ink.mass;
    ink.center_y /= ink.mass;
  }
  return ink;
}

using CairoPainterText = CanvasTest;

TEST_F(CairoPainterText, RightAlignedTextEndsAtItsXWithinHalfAPixel) {
  // The measured advance sets the anchors below: 20 + advance for right alignment and 20 + advance
  // / 2 for centred. If measuring and drawing agree, all three texts land in the same place.
  const float advance = shared_text_engine().measure("Drive", kGeist, 12.0f, 1.3f).width;
  auto left = render({120, 30}, 1.0f, [&](Painter& p) { p.draw_text(text_at("Drive", {20, 15})); });
  auto right = render({120, 30}, 1.0f, [&](Painter& p) {
    p.draw_text(text_at("Drive", {20 + advance, 15}, HorizontalAlignment::Right));
  });
  auto centre = render({120, 30}, 1.0f, [&](Painter& p) {
    p.draw_text(text_at("Drive", {20 + advance / 2, 15}, HorizontalAlignment::Center));
  });
  const Ink a = ink_of(*left);
  ASSERT_GT(a.mass, 0.0);
  EXPECT_NEAR(ink_of(*right).center_x, a.center_x, 0.5);
  EXPECT_NEAR(ink_of(*centre).center_x, a.center_x, 0.5);
  EXPECT_LE(a.right, int(20 + advance + 0.5f)) << "the ink ends within the advance";
}

TEST_F(CairoPainterText, TheLineBoxIsCentredOnYWithTheBaselineFromTheFace) {
  for (float scale : {1.0f, 1.75f}) {
    SCOPED_TRACE(scale);
    auto image = render({60, 60}, scale, [&](Painter& p) { p.draw_text(text_at("H", {10, 30}, HorizontalAlignment::Left, kGeist, 20.0f)); });
    const ShapedText& line = shared_text_engine().shape("H", kGeist, 20.0f);
    const float baseline = baseline_y(line, 1.3f, 30.0f, VerticalAlignment::Center);
    // A capital H stands on the baseline.
    EXPECT_NEAR((ink_of(*image).bottom + 1) / scale, baseline, 0.5 + 1.0 / scale);
    // The metrics are fractions of the em measured upwards from the baseline, hence the factor 20
    // and the subtraction. The line height of 1.3 is left out here, so the middle stays at 30 only
    // if its extra space is split evenly above and below.
    const float box_top = baseline - float(line.metrics.ascender) * 20.0f;
    const float box_bottom = baseline - float(line.metrics.descender) * 20.0f;
    EXPECT_NEAR((box_top + box_bottom) / 2, 30.0f, 0.5f);
  }
}

TEST_F(CairoPainterText, ScaleTwoDoublesTheText) {
  auto single = render({100, 40}, 1.0f, [&](Painter& p) { p.draw_text(text_at("Chorus", {10, 20})); });
  auto twice = render({100, 40}, 2.0f, [&](Painter& p) { p.draw_text(text_at("Chorus", {10, 20})); });
  const Ink a = ink_of(*single);
  const Ink b = ink_of(*twice);
  EXPECT_NEAR(b.center_x, 2 * a.center_x, 1.0);
  EXPECT_NEAR(b.center_y, 2 * a.center_y, 1.0);
  // The extremes are whole columns, so their distance is coarser than the weighted centres and
  // gets a wider tolerance.
  EXPECT_NEAR(b.right - b.left, 2 * (a.right - a.left), 2);
}

TEST_F(CairoPainterText, TopAlignedTextSitsHalfALineBoxBelowCentredText) {
  auto centred = render({80, 60}, 1.0f, [&](Painter& p) { p.draw_text(text_at("Hg", {10, 30})); });
  auto top = render({80, 60}, 1.0f, [&](Painter& p) {
    // The line box is 12 × 1.3 = 15.6 high. Raising the anchor by half of that, from 30 to 22.2,
    // and aligning to the top puts the box where centring on 30 puts it.
    TextRecord record = text_at("Hg", {10, 30 - 12.0f * 1.3f / 2});
    record.align_y = VerticalAlignment::Top;
    p.draw_text(record);
  });
  EXPECT_NEAR(ink_of(*top).center_y, ink_of(*centred).center_y, 0.5);
}

TEST_F(CairoPainterText, ZoneTextsMeasuredThenDrawnLineUp) {
  // A label, then a range text placed at the label's measured end: the same as one text drawn
  // from the label's start, where no kerning joins the two.
  const Font label_font{"Geist", FontWeight::Semibold};
  const Font range_font{"Geist Mono", FontWeight::Normal};
  const float label_width = shared_text_engine().measure("LOWER ", label_font, 10.5f, 1.3f).width;
  auto parts = render({200, 30}, 1.0f, [&](Painter& p) {
    p.draw_text(text_at("LOWER ", {10, 15}, HorizontalAlignment::Left, label_font, 10.5f));
    p.draw_text(text_at("C2", {10 + label_width, 15}, HorizontalAlignment::Left, range_font, 10.5f));
  });
  auto range_alone = render({200, 30}, 1.0f, [&](Painter& p) {
    p.draw_text(text_at("C2", {10 + label_width, 15}, HorizontalAlignment::Left, range_font, 10.5f));
  });
  auto label_alone = render({200, 30}, 1.0f, [&](Painter& p) {
    p.draw_text(text_at("LOWER ", {10, 15}, HorizontalAlignment::Left, label_font, 10.5f));
  });
  EXPECT_LE(ink_of(*label_alone).right, ink_of(*range_alone).left) << "no overlap";
  EXPECT_LE(ink_of(*label_alone).right, int(10 + label_width + 0.5f));
  // If neither text covers or moves the other, the ink of the two adds up to that of the joint
  // image; 1% is left for rounding.
  EXPECT_NEAR(ink_of(*parts).mass, ink_of(*label_alone).mass + ink_of(*range_alone).mass,
              0.01 * ink_of(*parts).mass);
}

TEST_F(CairoPainterText, TheBrailleGripDrawsFromTheFallbackNotAsTheMissingGlyphBox) {
  auto grip = render({40, 40}, 1.0f, [&](Painter& p) { p.draw_text(text_at("\u283F", {10, 20}, HorizontalAlignment::Left, kGeist, 16.0f)); });
  // A code point no embedded face has draws Geist's missing-glyph box.
  auto missing = render({40, 40}, 1.0f, [&](Painter& p) {
    p.draw_text(text_at("\U0010FFFD", {10, 20}, HorizontalAlignment::Left, kGeist, 16.0f));
  });
  const Ink dots = ink_of(*grip);
  const Ink box = ink_of(*missing);
  // Without this check a grip that drew nothing would pass: it would differ from the box, and its
  // centre, left at (0, 0), would be dark.
  ASSERT_GT(dots.mass, 0.0);
  ASSERT_GT(box.mass, 0.0);
  bool differs = false;
  for (int y = 0; y < 40 && !differs; ++y) {
    for (int x = 0; x < 40 && !differs; ++x) differs = !near(grip->pixel(x, y), missing->pixel(x, y));
  }
  EXPECT_TRUE(differs);
  // Eight dots in two columns: the middle column between them stays dark.
  EXPECT_TRUE(near(grip->pixel(int(dots.center_x), int(dots.center_y)), rgb(0, 0, 0)));
}

TEST_F(CairoPainterText, TheDropDownIconIsADrawnChevron) {
  // The same chevron is expected whether the text face or the icon family is asked for.
  for (const Font& font : {kGeist, Font{"Phosphor", FontWeight::Normal}}) {
    SCOPED_TRACE(font.family);
    auto image = render({40, 40}, 1.0f, [&](Painter& p) {
      p.draw_text(text_at("\uE800", {20, 20}, HorizontalAlignment::Center, font, 20.0f));
    });
    const Ink ink = ink_of(*image);
    ASSERT_GT(ink.mass, 0.0);
    // A downward chevron: the lowest ink is in the middle, the sides end higher.
    int lowest_middle = -1;
    int lowest_left = -1;
    for (int y = 0; y < 40; ++y) {
      // Rows are read downwards and later ones overwrite, so each variable ends as the lowest
      // inked row of its column.
      if (image->pixel(20, y).r > 128) lowest_middle = y;
      if (image->pixel(ink.left + 1, y).r > 64) lowest_left = y;
    }
    // y grows downwards, so the tip in the middle must lie more than 3 rows below the left end. A
    // flat bar or an upward chevron fails.
    EXPECT_GT(lowest_middle, lowest_left + 3);
    EXPECT_NEAR(ink.center_x, 20.0, 0.75) << "centred on its one-em advance";
  }
}

TEST_F(CairoPainterText, TextIsClippedToItsClipAndSkippedWhenNotFinite) {
  auto image = render({100, 30}, 1.0f, [&](Painter& p) {
    TextRecord record = text_at("Wwwwwwww", {10, 15});
    record.clip = Rect{0, 0, 30, 30};
    p.draw_text(record);
    // One text has a NaN position and the next a NaN size. Both follow a good text, whose ink must
    // survive them.
    p.draw_text(text_at("nan", {std::nanf(""), 15}));
    p.draw_text(text_at("nan", {10, 15}, HorizontalAlignment::Left, kGeist, std::nanf("")));
  });
  EXPECT_EQ(cairo_status(image->context()), CAIRO_STATUS_SUCCESS);
  const Ink ink = ink_of(*image);
  // Needed for the next check to mean anything: with no ink `right` is -1, which is below 30 as
  // well.
  EXPECT_GT(ink.mass, 0.0);
  EXPECT_LT(ink.right, 30);
}

}  // namespace
}  // namespace toolkit::test
