#pragma once

// The effect displays' sampling grids: each builder turns a response or a waveform into a list of points
// in window coordinates over a plot rectangle (left, top, width, height), or into samples. Each sizes
// its list once from its grid. Vertical positions grow downwards. Pure; window thread.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ambrisk/widgets/curves/flanger_comb.h"
#include "drevolt/effects/delay/loop_filter.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/safe_math.h"
#include "toolkit/geometry.h"

namespace ambrisk {

using PointList = std::vector<toolkit::Point>;

// What the distortion's shaper does: shape, drive and bias as `shape_distortion` takes them.
struct ShaperSettings {
  drevolt::DistortionShape shape = drevolt::DistortionShape::Soft;
  float drive = 1.0f;
  float bias = 0.0f;
};

// One chorus voice's delay over time: base + depth × LFO(t × rate + voice × phase offset), in ms.
struct LfoTrace {
  float rate_hz = 1.0f;
  float phase_offset = 0.0f;  // cycles between successive voices
  std::uint8_t voice_index = 0;
  drevolt::LfoShape shape = drevolt::LfoShape::Sine;
  float base_ms = 0.0f;
  float depth_ms = 0.0f;
};

// Linear 0..10 kHz, a point every 2 px up to the plot's whole width; +18 dB at the top, -36 dB at the
// bottom.
PointList flanger_response_points(const FlangerComb& comb, float delay_samples, const toolkit::Rect& plot);

// The last 3 s of a voice's delay, newest at the right, a point every 3 px; 0 ms at the bottom, 40 ms
// at the top, not clamped. `now_s` is the animation time.
PointList lfo_trace_points(const LfoTrace& trace, double now_s, const toolkit::Rect& plot);

// The delay's loop filter at 48000 Hz, one point per pixel over 20 Hz..20 kHz, its decibels times
// `db_scale`; +6 dB at the top, -36 dB at the bottom.
PointList loop_response_points(drevolt::LoopFilterCoefficients coefficients, float db_scale, const toolkit::Rect& plot);

// Output against input, 121 points, input -1..1 left to right, output -1..1 bottom to top.
PointList transfer_curve_points(const ShaperSettings& shaper, const toolkit::Rect& plot);
// Two cycles of a sine, 121 points, at 0.45 of the height about the middle.
PointList sine_wave_points(const toolkit::Rect& plot);
// The same sine through the shaper.
PointList shaped_wave_points(const ShaperSettings& shaper, const toolkit::Rect& plot);

// One cycle of a sine through the shaper, 256 samples, clamped to -1.1..1.1.
std::vector<float> shaped_cycle_samples(const ShaperSettings& shaper);
// The amplitudes of harmonics 1..15 of one cycle of samples, each weighted by the tone and presence
// filters at 440 Hz times its number.
std::vector<float> harmonic_levels(const std::vector<float>& cycle, float tone, float presence_db);

// The number of points log_response_points places on a plot this wide.
std::size_t log_response_point_count(float plot_width);
// The level of a linear magnitude on the +6..-36 dB axis, 0 at the top, 1 at the bottom.
float log_response_level(float magnitude);

// A magnitude callback (Hz to linear magnitude) over 20 Hz..20 kHz logarithmic, a point every 2 px;
// +6 dB at the top, -36 dB at the bottom.
template <class Magnitude>
PointList log_response_points(const toolkit::Rect& plot, const Magnitude& magnitude) {
  const std::size_t count = log_response_point_count(plot.width);
  PointList points;
  points.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    const float offset = 2.0f * static_cast<float>(n);
    const float t = drevolt::safe_clamp(offset / plot.width, 0.0f, 1.0f);
    const float frequency_hz = 20.0f * std::pow(1000.0f, t);
    points.push_back({plot.x + offset, plot.y + plot.height * log_response_level(magnitude(frequency_hz))});
  }
  return points;
}

}  // namespace ambrisk
