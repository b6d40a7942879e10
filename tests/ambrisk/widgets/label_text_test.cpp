/*
 * Checks that draw_label_text turns its arguments into a single text record on the painter. A
 * recording painter with a monospace measure stands in for a real surface, so the test can compare
 * the stored fields directly.
 */
#include "ambrisk/widgets/looks/label_text.h"

#include <gtest/gtest.h>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {
namespace {

TEST(DrawLabelText, DrawsOneLineCentredOnYAndClipped) {
  const toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter painter(measure);
  const toolkit::Rect clip{0, 0, 120, 30};
  draw_label_text(painter, "-12 dB", geist_mono(), toolkit::HorizontalAlignment::Right, TEXT_DIM, 10.5f, 80, 15,
                  clip);
  const std::vector<toolkit::TextRecord> texts = painter.texts();
  ASSERT_EQ(texts.size(), 1u);
  const toolkit::TextRecord& text = texts[0];
  EXPECT_EQ(text.content, "-12 dB");
  EXPECT_EQ(text.font, (toolkit::Font{"Geist Mono", toolkit::FontWeight::Normal}));
  EXPECT_EQ(text.size, 10.5f);
  // The caller gives no line height or vertical alignment: the 1.3 here and the centring below are
  // supplied by draw_label_text itself. The point (80, 15) is therefore the right edge and the
  // vertical middle of the text.
  EXPECT_EQ(text.line_height, 1.3f);
  EXPECT_EQ(text.color, TEXT_DIM);
  EXPECT_EQ(text.position, (toolkit::Point{80, 15}));
  EXPECT_EQ(text.align_x, toolkit::HorizontalAlignment::Right);
  EXPECT_EQ(text.align_y, toolkit::VerticalAlignment::Center);
  EXPECT_EQ(text.clip, clip);
}

}  // namespace
}  // namespace ambrisk
