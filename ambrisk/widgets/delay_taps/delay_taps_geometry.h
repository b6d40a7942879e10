#pragma once

// Where the delay taps view puts things: the tap area over the loop-filter area, the time span, the
// echoes and the handles. Drawing and event handling both use these, so what is hit is what is drawn.
// Pixel sizes do not follow the UI scale. Pure; window thread.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drevolt/effects/delay/loop_filter.h"
#include "toolkit/geometry.h"

namespace ambrisk {

// The draggable handles by what they edit: the echo point moves delay time and feedback, the loop
// points the loop's low cut and high cut.
enum class DelayTapHandle : std::uint8_t { Echo, LowCut, HighCut };

// The handles present, in handle order (their indices): the echo point only without tempo sync, the
// two loop points only with the loop filter.
std::span<const DelayTapHandle> delay_tap_handles(bool echo_point, bool loop_points);

struct DelayTapsLayout {
  toolkit::Rect plot;                   // the bounds inset by 8
  float tap_height = 1.0f;              // the tap area is the plot's top part this high
  std::optional<toolkit::Rect> filter;  // the loop-filter area below it, when the view has one
  float span_s = 1.0f;                  // the time across the plot's width

  float baseline() const { return plot.y + tap_height; }
  float time_x(float time_s) const { return plot.x + time_s / span_s * plot.width; }
};

DelayTapsLayout delay_taps_layout(const toolkit::Rect& bounds, bool with_filter, float span_s);

// The span with a draggable echo point: the time parameter's longest value, at least 0.6 s, so the
// whole range can be reached.
float echo_point_span(float longest_time_s);
// The span without one (tempo sync): 6.5 delay times, within 0.6..8 s.
float synced_span(float delay_time_s);

// The height fraction of a linear gain on the taps' 48 dB scale: 1 at unity, 0 at -48 dB and below.
float tap_level(float gain);
// How far a tap of that level rises above the baseline, at least 1 pixel.
float tap_rise(const DelayTapsLayout& layout, float level);

struct DelayEcho {
  toolkit::Point top;  // the top of its bar
  float level = 0.0f;  // tap_level of its gain
};

// The echoes of one impulse: each `feedback` (clamped to 0..0.99) times the previous, spaced by the
// delay time (at least 1 ms); at most 63, stopping at the plot's right edge or when one falls off the
// scale.
std::vector<DelayEcho> delay_echoes(const DelayTapsLayout& layout, float delay_time_s, float feedback);

// The echo point: on top of the first echo, 1 above the baseline when the feedback is 0.
toolkit::Point echo_point(const DelayTapsLayout& layout, float delay_time_s, float feedback);
// A loop point: at its cut-off on the one-pass curve of the loop filter.
toolkit::Point loop_point(const toolkit::Rect& filter, drevolt::LoopFilterCoefficients coefficients,
                          float frequency_hz);

// The values an echo point dragged to (x, y) stands for: the time along the span (not below 0, not
// limited above), the feedback on the 48 dB scale (10^-2.4 at the baseline, 1 at the top of the taps).
float echo_time_at(const DelayTapsLayout& layout, float x);
float echo_feedback_at(const DelayTapsLayout& layout, float y);

}  // namespace ambrisk
