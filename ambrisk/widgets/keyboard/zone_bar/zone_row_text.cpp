/*
 * Lays out and draws one zone's text row in two passes. Both passes build their texts through the
 * same helpers, so the measured widths belong to the strings that are drawn. The layout has to be
 * computed first, because the drawing takes its x positions from the row and measures nothing
 * itself.
 */
#include "ambrisk/widgets/keyboard/zone_bar/zone_row_text.h"

#include <string>

#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;

constexpr float kGap = 8.0f;
constexpr Color kLabelColor{0.812f, 0.784f, 0.741f, 1.0f};
constexpr Color kTextColor{0.592f, 0.565f, 0.529f, 1.0f};

// The three texts of a row, each in its font and size.
struct RowText {
  std::string text;
  toolkit::Font font;
  float size;
};

// The caption conversion belongs here, before measuring, because changing the case changes the
// width.
RowText label_text(const Zone& zone) {
  return {caption_text(zone.label), geist(toolkit::FontWeight::Semibold), CAPTION_TEXT_SIZE};
}
RowText range_text(const Zone& zone) { return {zone_range_text(zone), geist_mono(), LABEL_TEXT_SIZE}; }
RowText detail_text(const std::string& detail) { return {detail, geist(), LABEL_TEXT_SIZE}; }

float width_of(const RowText& text, const toolkit::TextMeasure& measure) {
  return measure.measure(text.text, text.font, text.size, TEXT_LINE_HEIGHT).width;
}

void draw(toolkit::Painter& painter, const RowText& text, Color color, float x, float y, const toolkit::Rect& clip) {
  draw_label_text(painter, text.text, text.font, HorizontalAlignment::Left, color, text.size, x, y, clip);
}

}  // namespace

ZoneRowLayout zone_row_layout(const Zone& zone, float start_x, const toolkit::TextMeasure& measure) {
  ZoneRowLayout layout;
  layout.label_x = start_x;
  layout.range_x = layout.label_x + width_of(label_text(zone), measure) + kGap;
  layout.detail_x = layout.range_x + width_of(range_text(zone), measure) + kGap;
  // The end includes a trailing gap in both cases. Starting at 10 with widths 30, 40 and 20, the
  // range is at 48, the detail at 96 and the end at 124; without a detail the end is 96.
  layout.end_x = zone.detail ? layout.detail_x + width_of(detail_text(*zone.detail), measure) + kGap : layout.detail_x;
  return layout;
}

void zone_row_text(toolkit::Painter& painter, const toolkit::Rect& clip, const ZoneRow& row) {
  // Has to stay a named local: the clip layer lasts until the end of the function, around all the
  // draws.
  const toolkit::ClipScope layer(painter, clip);
  const RowText label = label_text(row.zone);
  // The dark copy, one pixel lower, goes first so that the coloured label covers it.
  draw(painter, label, BLACK.with_alpha(0.5f), row.layout.label_x, row.y + 1.0f, clip);
  draw(painter, label, kLabelColor, row.layout.label_x, row.y, clip);
  draw(painter, range_text(row.zone), kTextColor, row.layout.range_x, row.y, clip);
  if (row.zone.detail) {
    draw(painter, detail_text(*row.zone.detail), row.zone.flag ? ACCENT : kTextColor, row.layout.detail_x, row.y,
         clip);
  }
}

}  // namespace ambrisk
