/*
 * Samples filter responses, LFO motion and distortion waveforms on fixed grids, giving points for
 * the displays to stroke or raw samples to analyse. The point builders walk across the plot, turn
 * a column or step into a frequency, time or input, evaluate it and map the result to a height.
 * Small helpers hold the shared clamps and axis mappings, so curves on the same axis line up. The
 * harmonic levels take a second pass: shaped_cycle_samples makes one cycle, and harmonic_levels
 * analyses it. No state is kept between calls.
 */
#include "ambrisk/widgets/curves/curve_points.h"

#include "ambrisk/widgets/curves/filter_responses.h"
#include "ambrisk/widgets/curves/lfo_curves.h"
#include "drevolt/effects/distortion/distortion_shapes.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Point;
using toolkit::Rect;
using toolkit::kTwoPi;

constexpr float kPlotRateHz = 48000.0f;
// Two full turns, so the 120 wave steps cover two cycles.
constexpr float kFourPi = 12.566371f;
constexpr int kWaveSteps = 120;   // 121 points per transfer and wave curve
constexpr int kCycleSamples = 256;
constexpr int kHarmonics = 15;
constexpr float kLowestMagnitude = 1e-6f;
constexpr float kOverdrive = 1.1f;  // how far past full scale the shaper's output is kept
constexpr float kTraceSpanS = 3.0f;
constexpr int kTraceStepPx = 3;
constexpr float kTraceTopMs = 40.0f;
constexpr int kFlangerStepPx = 2;
constexpr float kFlangerTopHz = 10000.0f;
constexpr float kFlangerTopDb = 18.0f;
constexpr float kFlangerSpanDb = 54.0f;

float unit_clamp(float v) { return drevolt::safe_clamp(v, 0.0f, 1.0f); }

// The shaper's output may pass full scale by a tenth. The plotted curves cut it again with
// full_scale, while shaped_cycle_samples keeps the excess for the harmonic analysis.
float shaped(const ShaperSettings& shaper, float x) {
  const float out = drevolt::shape_distortion(shaper.shape, shaper.drive, shaper.bias, x);
  return drevolt::safe_clamp(out, -kOverdrive, kOverdrive);
}

float full_scale(float v) { return drevolt::safe_clamp(v, -1.0f, 1.0f); }

// A whole non-negative pixel count of a plot extent (0 for NaN or negative).
std::size_t whole_pixels(float extent) { return extent >= 1.0f ? static_cast<std::size_t>(extent) : 0; }

// The attenuation axis of the log plots: +6 dB at 0, -36 dB at 1.
float attenuation_level(float db) { return unit_clamp((-db + 6.0f) / 42.0f); }

// Three decades from 20 Hz: the middle of the axis, 0.5, is about 632 Hz.
float log_axis_frequency(float fraction) { return 20.0f * std::pow(1000.0f, unit_clamp(fraction)); }

// Both ends are included, so 120 steps give 121 points and the last one falls on the plot's right
// edge. The callback receives the step index and returns a finished window y, not a level.
template <class Y>
PointList wave_points(const Rect& plot, const Y& y_of_step) {
  PointList points;
  points.reserve(kWaveSteps + 1);
  for (int i = 0; i <= kWaveSteps; ++i) {
    points.push_back({plot.x + static_cast<float>(i) * plot.width / kWaveSteps, y_of_step(i)});
  }
  return points;
}

float sine_of_step(int i) { return std::sin(kFourPi * static_cast<float>(i) / kWaveSteps); }

}  // namespace

// Rounds up so that an odd last pixel still gets a point: a width of 101 gives 51 points at
// offsets 0 to 100, and 100 gives 50 ending at 98.
std::size_t log_response_point_count(float plot_width) { return (whole_pixels(plot_width) + 1) / 2; }

// The floor stops a zero magnitude from reaching the logarithm; it stands for -120 dB, which
// clamps to the bottom. A magnitude of 1 is 0 dB and lands at 6 / 42, about 0.14.
float log_response_level(float magnitude) {
  return attenuation_level(20.0f * std::log10(drevolt::nan_max(magnitude, kLowestMagnitude)));
}

PointList flanger_response_points(const FlangerComb& comb, float delay_samples, const Rect& plot) {
  const std::size_t columns = whole_pixels(plot.width);
  PointList points;
  points.reserve(columns / kFlangerStepPx + 1);
  for (std::size_t i = 0; i <= columns; i += kFlangerStepPx) {
    const float column = static_cast<float>(i);
    // The width divides here, so it must not be zero; modulation_plot_area gives at least 1. On a
    // plot 300 wide, column 150 is 5000 Hz.
    const float db = flanger_comb_response_db(comb, kFlangerTopHz * column / plot.width, delay_samples);
    // A level of -9 dB gives (18 + 9) / 54 = 0.5, the middle of the plot.
    points.push_back({plot.x + column, plot.y + plot.height * unit_clamp((kFlangerTopDb - db) / kFlangerSpanDb)});
  }
  return points;
}

PointList lfo_trace_points(const LfoTrace& trace, double now_s, const Rect& plot) {
  const std::size_t steps = whole_pixels(plot.width) / kTraceStepPx;
  PointList points;
  points.reserve(steps + 1);
  for (std::size_t i = 0; i <= steps; ++i) {
    const float offset = static_cast<float>(kTraceStepPx * i);
    // The left edge is three seconds ago and the right edge is now: at offset 150 of a 300 px
    // plot, t is now_s - 1.5. During the first three seconds t is negative on the left, so the LFO
    // is also evaluated before time zero.
    const double t = now_s - double(kTraceSpanS) * (1.0 - double(offset) / double(plot.width));
    const double phase = t * trace.rate_hz + double(trace.voice_index) * trace.phase_offset;
    const float delay_ms = trace.base_ms + trace.depth_ms * lfo_value(trace.shape, phase);
    points.push_back({plot.x + offset, plot.y + plot.height * (1.0f - delay_ms / kTraceTopMs)});
  }
  return points;
}

PointList loop_response_points(drevolt::LoopFilterCoefficients coefficients, float db_scale, const Rect& plot) {
  const std::size_t columns = whole_pixels(plot.width);
  PointList points;
  points.reserve(columns);
  // The right edge is left out, and a plot narrower than one pixel gives an empty list without
  // dividing by its width.
  for (std::size_t i = 0; i < columns; ++i) {
    const float column = static_cast<float>(i);
    const float frequency_hz = log_axis_frequency(column / plot.width);
    const float m = drevolt::loop_filter_response(coefficients, frequency_hz, kPlotRateHz);
    const float db = 20.0f * std::log10(drevolt::nan_max(m, kLowestMagnitude));
    points.push_back({plot.x + column, plot.y + plot.height * attenuation_level(db_scale * db)});
  }
  return points;
}

PointList transfer_curve_points(const ShaperSettings& shaper, const Rect& plot) {
  PointList points;
  points.reserve(kWaveSteps + 1);
  for (int i = 0; i <= kWaveSteps; ++i) {
    // The integer half of 120 is exact, so step 0 is -1, step 60 is 0 and step 120 is 1.
    const float input = static_cast<float>(i) / (kWaveSteps / 2) - 1.0f;
    const float out = full_scale(shaped(shaper, input));
    points.push_back({plot.x + plot.width * (input + 1.0f) / 2.0f, plot.y + plot.height * (1.0f - (out + 1.0f) / 2.0f)});
  }
  return points;
}

PointList sine_wave_points(const Rect& plot) {
  // Height grows downwards, so the sine is subtracted from the middle; the factor 0.45 leaves 5%
  // of the height free above and below a full-scale wave.
  return wave_points(plot, [&](int i) { return plot.y + plot.height * (0.5f - 0.45f * full_scale(sine_of_step(i))); });
}

PointList shaped_wave_points(const ShaperSettings& shaper, const Rect& plot) {
  return wave_points(plot, [&](int i) {
    return plot.y + plot.height * (0.5f - 0.45f * full_scale(shaped(shaper, sine_of_step(i))));
  });
}

std::vector<float> shaped_cycle_samples(const ShaperSettings& shaper) {
  std::vector<float> samples;
  samples.reserve(kCycleSamples);
  // The cycle stops before sample 256, which would repeat the phase of sample 0. The harmonic sums
  // need exactly one period without that duplicate.
  for (int i = 0; i < kCycleSamples; ++i) {
    samples.push_back(shaped(shaper, std::sin(kTwoPi * static_cast<float>(i) / kCycleSamples)));
  }
  return samples;
}

std::vector<float> harmonic_levels(const std::vector<float>& cycle, float tone, float presence_db) {
  const std::size_t n = cycle.size();
  std::vector<float> levels;
  levels.reserve(kHarmonics);
  // Correlates the cycle with a cosine and a sine at each harmonic, so the result doesn't depend
  // on phase. Starting at 1 leaves out the constant offset that a bias can add.
  for (int k = 1; k <= kHarmonics; ++k) {
    float re = 0.0f;
    float im = 0.0f;
    for (std::size_t l = 0; l < n; ++l) {
      // l·k taken modulo n first: the same angle, without the rounding of a large argument.
      const float angle = kTwoPi * static_cast<float>((l * static_cast<std::size_t>(k)) % n) / static_cast<float>(n);
      re += cycle[l] * std::cos(angle);
      im += cycle[l] * std::sin(angle);
    }
    // The factor 2 / n makes a pure sine of amplitude 1 read 1 at its harmonic. An empty cycle
    // skips the sums and the division, and the list still has 15 entries.
    const float amplitude = n == 0 ? 0.0f : 2.0f / static_cast<float>(n) * std::hypot(re, im);
    levels.push_back(amplitude * filter_response_gain(tone, presence_db, 440.0f * static_cast<float>(k), kPlotRateHz));
  }
  return levels;
}

}  // namespace ambrisk
