/*
 * Draws the four distortion plots from one settings value, with nothing kept between draws.
 * draw_distortion_curves paints the panel, splits the bounds once and hands each plot's rectangle
 * to its own helper, along with the full bounds for the text calls. The curves are worked out anew
 * on each draw. For the harmonics, one shaped sine cycle is turned into levels weighted by tone
 * and presence, and each level becomes a bar whose shape and colour come from two public
 * functions.
 */
#include "ambrisk/widgets/tone_curves/distortion_curves.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ambrisk/widgets/curves/filter_responses.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/plot_text.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Rect;

// The filter responses are computed at this fixed rate, so the plot does not follow the rate the
// audio runs at.
constexpr float kPlotRateHz = 48000.0f;
constexpr float kMinimumSide = 20.0f;
constexpr float kEvenBias = 0.01f;
constexpr float kFullBarLevel = 1.3f;
// Sets the slot width only. The number of bars is the number of levels returned, so a longer list
// would run past the plot's right edge.
constexpr std::size_t kHarmonicCount = 15;
// 100 Hz, 1 kHz and 10 kHz on the 20 Hz..20 kHz log axis.
struct FrequencyMark {
  float fraction;
  const char* label;
};
// Each fraction is log10(f / 20) / 3, as the axis spans three decades: for 100 Hz, log10(5) / 3 =
// 0.23299. A different axis range needs new fractions.
constexpr FrequencyMark kMarks[] = {{0.23299f, "100"}, {0.56632334f, "1k"}, {0.89965665f, "10k"}};
// A legend entry's width per character of the size-9 mono text, and the gap between entries.
constexpr float kLegendCharWidth = 0.6f * PLOT_TEXT_SIZE;
constexpr float kLegendGap = 12.0f;

void title(Painter& painter, std::string_view text, float x, float y, const Rect& bounds) {
  draw_plot_text(painter, text, HorizontalAlignment::Left, TEXT_DIM, x, y, bounds);
}

void draw_transfer(Painter& painter, const DistortionSettings& s, const Rect& square, const Rect& bounds) {
  hline(painter, SURFACE_CARD, square.x, square.y + square.height / 2.0f, square.width);
  vline(painter, SURFACE_CARD, square.x + square.width / 2.0f, square.y, square.height);
  // The diagonal is where output equals input, so the curve's distance from it shows how much the
  // shaper changes a level.
  stroke_line(painter, TRACK, {square.x, square.bottom()}, {square.right(), square.y}, 1.0f);
  stroke_polyline(painter, transfer_curve_points(s.shaper, square), s.color, 2.0f);
  title(painter, "transfer", square.x + 4.0f, square.y + 8.0f, bounds);
}

void draw_waves(Painter& painter, const DistortionSettings& s, const DistortionLayout& layout, const Rect& bounds) {
  const Rect& plot = layout.waves;
  title(painter, "in and out", plot.x, layout.title_y, bounds);
  hline(painter, SURFACE_CARD, plot.x, plot.y + plot.height / 2.0f, plot.width);
  // The unshaped sine goes first so that the shaped one is drawn over it.
  stroke_polyline(painter, sine_wave_points(plot), TRACK, 1.2f);
  stroke_polyline(painter, shaped_wave_points(s.shaper, plot), s.color, 1.8f);
}

void draw_harmonics(Painter& painter, const DistortionSettings& s, const Rect& plot, const Rect& bounds) {
  // The title uses the same bias test as harmonic_bar_color, so it mentions cyan exactly when even
  // bars are drawn in it.
  title(painter, shows_even_harmonics(s.shaper.bias) ? "harmonics (even in cyan)" : "harmonics", plot.x, plot.y - 10.0f,
        bounds);
  const std::vector<float> levels = harmonic_levels(shaped_cycle_samples(s.shaper), s.tone, s.presence_db);
  const float slot = plot.width / static_cast<float>(kHarmonicCount);
  const float base = plot.bottom();
  for (std::size_t k = 0; k < levels.size(); ++k) {
    fill_rect(painter, harmonic_bar(plot, k, levels[k]), harmonic_bar_color(s, k, levels[k]));
    const float centre = plot.x + static_cast<float>(k) * slot + slot / 2.0f;
    draw_plot_text(painter, std::to_string(k + 1), HorizontalAlignment::Center, TEXT_FAINT, centre, base + 8.0f, bounds);
  }
}

struct LegendEntry {
  std::string_view name;
  toolkit::Color color;
};

void draw_legend(Painter& painter, const std::vector<LegendEntry>& entries, float right, float y, const Rect& bounds) {
  // Entries are right-aligned and placed from the last to the first, so they read in list order
  // from left to right. With size-9 text, "clean lows" moves the next entry left by 10 * 5.4 + 12
  // = 66 px.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    draw_plot_text(painter, entry->name, HorizontalAlignment::Right, entry->color, right, y, bounds);
    right -= kLegendCharWidth * static_cast<float>(entry->name.size()) + kLegendGap;
  }
}

void draw_filters(Painter& painter, const DistortionSettings& s, const Rect& plot, const Rect& bounds) {
  title(painter, "filters", plot.x, plot.y - 10.0f, bounds);
  for (const FrequencyMark& mark : kMarks) {
    const float x = plot.x + plot.width * mark.fraction;
    vline(painter, SURFACE_CARD, x, plot.y, plot.height);
    draw_plot_text(painter, mark.label, HorizontalAlignment::Center, TEXT_FAINT, x, plot.bottom() + 8.0f, bounds);
  }
  hline(painter, SURFACE_RAISED, plot.x, plot.y + plot.height / 7.0f, plot.width);
  const auto low_cut = [&](float f) { return filter_response_2nd(s.low_cut_hz, f, kPlotRateHz); };
  const auto tone = [&](float f) { return filter_response_gain(s.tone, s.presence_db, f, kPlotRateHz); };
  stroke_polyline(painter, log_response_points(plot, low_cut), ACCENT_BLUE, 1.6f);
  stroke_polyline(painter, log_response_points(plot, tone), s.color, 1.6f);
  std::vector<LegendEntry> legend{{"low cut", ACCENT_BLUE}, {"tone + presence", s.color}};
  // At zero both the curve and its legend entry are left out. Above that, the low band of the
  // crossover is scaled by keep, so the curve drops as less is kept.
  if (s.keep > 0.0f) {
    const auto clean = [&](float f) { return filter_response_4th(s.crossover_hz, f, kPlotRateHz).low * s.keep; };
    stroke_polyline(painter, log_response_points(plot, clean), ACCENT_CYAN, 1.4f);
    legend.push_back({"clean lows", ACCENT_CYAN});
  }
  draw_legend(painter, legend, plot.right(), plot.y - 10.0f, bounds);
}

}  // namespace

// The square transfer plot takes the left side, centred vertically, and the other three share a
// column to its right. Bounds of 616 x 216 at the origin give w 600, h 200 and a side of 176, so
// the column starts at 216 and is 384 wide. The waves start at y 22, the harmonics at 87.36 and
// the filters at 170.24.
DistortionLayout distortion_layout(const Rect& bounds) {
  const float px = bounds.x + 8.0f;
  const float py = bounds.y + 8.0f;
  const float w = std::max(bounds.width - 16.0f, 1.0f);
  const float h = std::max(bounds.height - 16.0f, 1.0f);
  // The minimum side keeps plots drawable in tiny bounds, at the price of reaching outside them.
  const float side = std::max(std::min(h - 24.0f, 0.4f * w), kMinimumSide);
  const Rect transfer{px + 8.0f, py + (h - side) / 2.0f, side, side};
  const float column = transfer.right() + 24.0f;
  const float column_width = std::max(px + w - 8.0f - column, kMinimumSide);
  const float rows = h - 12.0f;
  const Rect waves{column, py + 14.0f, column_width, 0.22f * rows};
  const Rect harmonics{column, waves.bottom() + 24.0f, column_width, 0.26f * rows};
  // The gap holds the harmonic numbers, 8 px below the bars, and the filters title, 10 px above
  // its plot.
  const float filters_top = harmonics.bottom() + 34.0f;
  const Rect filters{column, filters_top, column_width, std::max(py + h - filters_top - 14.0f, kMinimumSide)};
  return {transfer, waves, harmonics, filters, py + 6.0f};
}

bool shows_even_harmonics(float bias) { return std::fabs(bias) > kEvenBias; }

Rect harmonic_bar(const Rect& plot, std::size_t k, float level) {
  const float slot = plot.width / static_cast<float>(kHarmonicCount);
  // A level of 0.65 fills half the plot. The 1 px floor keeps a silent harmonic visible as a thin
  // line.
  const float height = std::max(drevolt::safe_clamp(level / kFullBarLevel, 0.0f, 1.0f) * plot.height, 1.0f);
  // Leaves 2 px free on each side of the slot, until slots under 5 px hold the bar at 1 px wide.
  return {plot.x + static_cast<float>(k) * slot + 2.0f, plot.bottom() - height, std::max(slot - 4.0f, 1.0f), height};
}

toolkit::Color harmonic_bar_color(const DistortionSettings& s, std::size_t k, float level) {
  if (k == 0) return TRACK;
  // k counts from 0, so the harmonic's number is k + 1 and k = 1 is the second, even one.
  const bool even = (k + 1) % 2 == 0;
  const toolkit::Color color = even && shows_even_harmonics(s.shaper.bias) ? ACCENT_CYAN : s.color;
  // A level of 0.25 gives an alpha of 0.35 + 0.65 * 0.5 = 0.675, and 0.5 or more is opaque.
  return color.with_alpha(0.35f + 0.65f * drevolt::safe_clamp(2.0f * level, 0.0f, 1.0f));
}

void draw_distortion_curves(Painter& painter, const DistortionSettings& s, const Rect& bounds) {
  inset_panel(painter, bounds);
  const DistortionLayout layout = distortion_layout(bounds);
  draw_transfer(painter, s, layout.transfer, bounds);
  draw_waves(painter, s, layout, bounds);
  draw_harmonics(painter, s, layout.harmonics, bounds);
  draw_filters(painter, s, layout.filters, bounds);
}

}  // namespace ambrisk
