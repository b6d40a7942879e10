/*
 * Draws one or more level curves in dB over a frequency grid, and reports their names and colours
 * as facts. The panel and grid go down first, then each curve is resampled to roughly one point
 * per pixel column and stroked, later curves over earlier ones. Levels are spread evenly across
 * the plot's width, so a caller has to supply them at even steps along the axis the grid lines
 * use.
 */
#include "ambrisk/widgets/tone_curves/tone_curves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ambrisk/widgets/curves/plot_axes.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "ambrisk/widgets/looks/theme_fonts.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;

constexpr float kPlotInset = 8.0f;
constexpr float kGridLabelSize = 9.0f;
constexpr float kLegendSize = 10.0f;
constexpr float kLegendRow = 12.0f;
constexpr float kCurveWidth = 1.75f;
constexpr float kTintAlpha = 0.12f;
// Where a level that is not a number is drawn: below the axis, so on the bottom edge.
constexpr float kUndefinedDb = -54.0f;

struct GridLine {
  float frequency_hz;
  std::string_view label;
};
constexpr GridLine kGrid[] = {{100.0f, "100"}, {1000.0f, "1k"}, {10000.0f, "10k"}};

// The level at fraction `position` (0..n-1) of the list, linearly between its neighbours.
float level_at(const std::vector<float>& levels, float position) {
  // The list must not be empty, or this subtraction wraps around. draw_tone_curves skips lists
  // with fewer than two levels.
  const std::size_t last = levels.size() - 1;
  const std::size_t j = static_cast<std::size_t>(position);
  const float a = levels[std::min(j, last)];
  // At the last position j + 1 would be past the end, so the index is held at the last level.
  const float b = levels[std::min(j + 1, last)];
  // For levels 0, -6 and -12 at position 1.5 this is -6 + (-6) * 0.5 = -9.
  const float v = a + (b - a) * (position - std::floor(position));
  return std::isfinite(v) ? v : kUndefinedDb;
}

std::vector<Point> curve_points(const std::vector<float>& levels, const Rect& plot) {
  // At least two points, so that count - 1 below is never zero. A plot 101 px wide gets 101
  // points, and with three levels point 25 samples position 25 / 100 * 2 = 0.5.
  const std::size_t count = std::max<std::size_t>(static_cast<std::size_t>(plot.width), 2);
  const float span = static_cast<float>(levels.size() - 1);
  std::vector<Point> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float position = static_cast<float>(i) / static_cast<float>(count - 1) * span;
    points.push_back({plot.x + static_cast<float>(i), plot.y + plot.height * db_to_y(level_at(levels, position))});
  }
  return points;
}

void tint_below(Painter& painter, const std::vector<Point>& points, float bottom, toolkit::Color color) {
  const toolkit::Color tint = color.with_alpha(kTintAlpha);
  for (const Point& p : points) {
    // Points are 1 px apart, so the columns sit side by side and the translucent tint does not
    // overlap itself. The test drops columns of half a pixel or less, including negative heights
    // from points below the bottom.
    if (bottom - p.y > 0.5f) fill_rect(painter, {p.x, p.y, 1.0f, bottom - p.y}, tint);
  }
}

void draw_grid(Painter& painter, const Rect& plot, const Rect& clip) {
  hline(painter, SURFACE_CARD, plot.x, plot.y + plot.height * db_to_y(0.0f), plot.width);
  for (const GridLine& line : kGrid) {
    const float x = plot.x + plot.width * freq_to_x(line.frequency_hz);
    vline(painter, SURFACE_RAISED, x, plot.y, plot.height);
    draw_label_text(painter, line.label, geist_mono(toolkit::FontWeight::Medium), HorizontalAlignment::Left, TEXT_DIM,
                    kGridLabelSize, x + 2.0f, plot.bottom() - 6.0f, clip);
  }
}

}  // namespace

void draw_tone_curves(Painter& painter, const std::vector<ToneCurve>& curves, const Rect& bounds) {
  inset_panel(painter, bounds);
  // The floor of 1 px keeps the plot's size positive when the bounds are smaller than the two
  // insets.
  const Rect plot{bounds.x + kPlotInset, bounds.y + kPlotInset, std::max(bounds.width - 2.0f * kPlotInset, 1.0f),
                  std::max(bounds.height - 2.0f * kPlotInset, 1.0f)};
  draw_grid(painter, plot, bounds);
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const ToneCurve& curve = curves[k];
    // A single level makes no line. The skipped curve still uses up its index, so its legend row
    // stays blank.
    if (curve.levels_db.size() < 2) continue;
    std::vector<Point> points = curve_points(curve.levels_db, plot);
    // With several curves the translucent tints would mix where they overlap, so only a lone curve
    // gets one.
    if (curves.size() == 1) tint_below(painter, points, plot.bottom(), curve.color);
    // The points are moved away here, so the tint has to come first.
    stroke_polyline(painter, std::move(points), curve.color, kCurveWidth);
    draw_label_text(painter, curve.name, geist_mono(toolkit::FontWeight::Medium), HorizontalAlignment::Left,
                    curve.color, kLegendSize, plot.x + 6.0f, plot.y + 8.0f + kLegendRow * static_cast<float>(k),
                    bounds);
  }
}

toolkit::WidgetFacts tone_curves_facts(const std::vector<ToneCurve>& curves, const toolkit::Rect& bounds,
                                       toolkit::SizeRules rules) {
  toolkit::WidgetFacts facts;
  facts.kind = "ToneCurves";
  facts.bounds = bounds;
  facts.rules = rules;
  // Curves too short to be drawn are listed here as well, so texts and colours keep the order and
  // count of the input.
  for (const ToneCurve& curve : curves) {
    facts.texts.emplace_back(curve.name);
    facts.colors.push_back(curve.color);
  }
  return facts;
}

}  // namespace ambrisk
