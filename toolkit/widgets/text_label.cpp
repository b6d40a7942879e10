/*
 * Splits a label's text into lines, measures them and paints each with its own text record.
 * Measuring and drawing both go through split_lines and line_box_height, so the height given to
 * layout matches the steps taken between painted lines. Change either helper and both sides
 * follow.
 */
#include "toolkit/widgets/text_label.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace toolkit {

namespace {

// Yields at least one line: empty text gives one empty line, and "a\n" gives "a" and "", so a
// trailing newline adds height. The views point into the given text, which must outlive them.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

float line_box_height(const TextLabelSettings& settings) { return settings.line_height * settings.size; }

// Gives the anchor that goes with record.align_x, not a left edge: bounds at 10 with width 120
// give 10 for left, 70 for centre and 130 for right.
float line_x(HorizontalAlignment alignment, const Rect& bounds) {
  switch (alignment) {
    case HorizontalAlignment::Center:
      return bounds.center().x;
    case HorizontalAlignment::Right:
      return bounds.right();
    case HorizontalAlignment::Left:
      break;
  }
  return bounds.x;
}

}  // namespace

Size measure_text_label(const TextLabelSettings& settings, const TextMeasure& measure) {
  const std::vector<std::string_view> lines = split_lines(settings.text);
  float width = 0.0f;
  for (std::string_view line : lines) {
    width = std::max(width, measure.measure(line, settings.font, settings.size, settings.line_height).width);
  }
  // Two lines at size 11 and factor 1.3 are 2 × 14.3 = 28.6 high.
  return {width, static_cast<float>(lines.size()) * line_box_height(settings)};
}

LayoutBox layout_text_label(const TextLabelSettings& settings, const TextMeasure& measure, const SizeLimits& limits) {
  const Size size = resolve_size(settings.rules, limits, measure_text_label(settings, measure));
  return {{0.0f, 0.0f, size.width, size.height}, {}};
}

void draw_text_label(const TextLabelSettings& settings, Painter& painter, const DrawContext& context,
                     const Rect& bounds) {
  TextRecord record;
  record.font = settings.font;
  record.size = settings.size;
  record.line_height = settings.line_height;
  // A colour set on the label wins over the inherited one.
  record.color = settings.color.value_or(context.text_color);
  record.align_x = settings.align_x;
  record.align_y = VerticalAlignment::Top;
  const float x = line_x(settings.align_x, bounds);
  float y = bounds.y;
  for (std::string_view line : split_lines(settings.text)) {
    record.content = std::string(line);
    record.position = {x, y};
    painter.draw_text(record);
    y += line_box_height(settings);
  }
}

WidgetFacts text_label_facts(const TextLabelSettings& settings, const Rect& bounds) {
  WidgetFacts facts;
  facts.kind = "TextLabel";
  facts.bounds = bounds;
  facts.texts.push_back(settings.text);
  if (settings.color) facts.colors.push_back(*settings.color);
  facts.rules = settings.rules;
  return facts;
}

}  // namespace toolkit
