/*
 * Turns delay time, feedback and loop-filter cut-offs into pixel positions, and dragged positions
 * back into values. The span comes from echo_point_span or synced_span and goes into
 * delay_taps_layout, whose result the tap functions read. delay_echoes and echo_point share the
 * same limits and the same rise, which puts the handle on top of the first bar.
 */
#include "ambrisk/widgets/delay_taps/delay_taps_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ambrisk/widgets/curves/curve_points.h"
#include "ambrisk/widgets/curves/response_plot.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Point;
using toolkit::Rect;

constexpr float kTapShare = 0.58f;      // of the plot's height, above the loop filter
constexpr float kFilterGap = 32.0f;     // between the taps and the filter area, room for its captions
constexpr float kFilterInset = 36.0f;   // the gap plus the filter's labels below it
constexpr float kScaleDb = 48.0f;
constexpr float kRiseShare = 0.9f;      // of the tap height, for a tap at unity
constexpr float kShortestDelayS = 0.001f;
constexpr float kHighestFeedback = 0.99f;
constexpr int kMostEchoes = 63;
constexpr float kLeastSpanS = 0.6f;
constexpr float kSyncedSpanTimes = 6.5f;
constexpr float kLongestSyncedSpanS = 8.0f;
constexpr float kFilterRateHz = 48000.0f;

// delay_tap_handles cuts its results out of this array by position, so Echo has to stay first.
constexpr std::array kAllHandles{DelayTapHandle::Echo, DelayTapHandle::LowCut, DelayTapHandle::HighCut};

float shown_delay(float delay_time_s) { return drevolt::nan_max(delay_time_s, kShortestDelayS); }

}  // namespace

// The spans view a static array, so they stay valid after the return. A position in the span isn't
// the enum value: with the loop points alone, index 0 is LowCut.
std::span<const DelayTapHandle> delay_tap_handles(bool echo_point, bool loop_points) {
  const std::span<const DelayTapHandle> all(kAllHandles);
  if (!loop_points) return all.first(echo_point ? 1 : 0);
  return echo_point ? all : all.subspan(1);
}

DelayTapsLayout delay_taps_layout(const Rect& bounds, bool with_filter, float span_s) {
  DelayTapsLayout layout;
  layout.plot = response_plot_area(bounds);
  layout.span_s = span_s;
  const Rect& p = layout.plot;
  if (!with_filter) {
    layout.tap_height = p.height;
    return layout;
  }
  layout.tap_height = std::round(kTapShare * p.height);
  // A plot 200 high gives taps of 116 and a filter area 48 high starting 148 down, which leaves 4
  // pixels below it. The floor of 1 keeps the height positive in a small plot.
  layout.filter = Rect{p.x, p.y + layout.tap_height + kFilterGap, p.width,
                       std::max(p.height - layout.tap_height - kFilterInset, 1.0f)};
  return layout;
}

float echo_point_span(float longest_time_s) { return drevolt::nan_max(longest_time_s, kLeastSpanS); }

float synced_span(float delay_time_s) {
  return drevolt::safe_clamp(kSyncedSpanTimes * delay_time_s, kLeastSpanS, kLongestSyncedSpanS);
}

float tap_level(float gain) {
  return drevolt::safe_clamp(1.0f + 20.0f * std::log10(gain) / kScaleDb, 0.0f, 1.0f);
}

float tap_rise(const DelayTapsLayout& layout, float level) {
  return std::max(kRiseShare * layout.tap_height * level, 1.0f);
}

std::vector<DelayEcho> delay_echoes(const DelayTapsLayout& layout, float delay_time_s, float feedback) {
  const float g = std::min(kHighestFeedback, drevolt::nan_max(feedback, 0.0f));
  const float spacing_s = shown_delay(delay_time_s);
  std::vector<DelayEcho> echoes;
  float gain = g;
  // At a feedback of 0.5 each echo loses about 6 dB, so the eighth falls past -48 dB and at most
  // seven remain. At 0.99 the loss is under 0.1 dB, and with a short delay the count limit ends
  // the loop first.
  for (int n = 1; n <= kMostEchoes && gain > 0.0f; ++n) {
    const float x = layout.time_x(static_cast<float>(n) * spacing_s);
    // Written as a negation so that a NaN position ends the loop too.
    if (!(x <= layout.plot.right())) break;
    const float level = tap_level(gain);
    if (level <= 0.0f) break;
    echoes.push_back({{x, layout.baseline() - tap_rise(layout, level)}, level});
    gain *= g;
  }
  return echoes;
}

Point echo_point(const DelayTapsLayout& layout, float delay_time_s, float feedback) {
  const float c = drevolt::safe_clamp(feedback, 0.0f, kHighestFeedback);
  const float level = c > 0.0f ? tap_level(c) : 0.0f;
  return {layout.time_x(shown_delay(delay_time_s)), layout.baseline() - tap_rise(layout, level)};
}

Point loop_point(const Rect& filter, drevolt::LoopFilterCoefficients coefficients, float frequency_hz) {
  const float magnitude = drevolt::loop_filter_response(coefficients, frequency_hz, kFilterRateHz);
  return {frequency_x(frequency_hz, filter), filter.y + filter.height * log_response_level(magnitude)};
}

float echo_time_at(const DelayTapsLayout& layout, float x) {
  return drevolt::nan_max((x - layout.plot.x) / layout.plot.width * layout.span_s, 0.0f);
}

// Undoes tap_rise and tap_level: a point at 0.875 of the full rise gives 10^(-0.125 * 48 / 20),
// about 0.5. The result doesn't reach 0, since the baseline still stands for -48 dB.
float echo_feedback_at(const DelayTapsLayout& layout, float y) {
  const float v = drevolt::safe_clamp((layout.baseline() - y) / (kRiseShare * layout.tap_height), 0.0f, 1.0f);
  return std::pow(10.0f, (v - 1.0f) * kScaleDb / 20.0f);
}

}  // namespace ambrisk
