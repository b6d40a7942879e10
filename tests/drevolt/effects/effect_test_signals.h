#pragma once
// Signals and measurements shared by the filter, distortion, chorus and flanger tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace drevolt::fx_test {

// A loud ten-note chord across the keyboard: each note at amplitude 0.4, so peaks reach about 4,
// well above what the organ delivers.
inline float full_chord(int n, float rate) {
  constexpr float kNotesHz[] = {65.4f, 98.0f, 130.8f, 196.0f, 261.6f, 329.6f, 392.0f, 523.3f, 784.0f, 1568.0f};
  float sum = 0.0f;
  for (float hz : kNotesHz) sum += 0.4f * std::sin(2.0f * static_cast<float>(M_PI) * hz * static_cast<float>(n) / rate);
  return sum;
}

inline float sine(float hz, int n, float rate, float amplitude = 1.0f) {
  return amplitude * std::sin(2.0f * static_cast<float>(M_PI) * hz * static_cast<float>(n) / rate);
}

// Mean period, in samples, of a slowly moving signal: the spacing of its upward crossings of the
// midpoint between its extremes. 0 when it crosses fewer than twice.
inline double mean_period(std::span<const float> signal) {
  const auto [lo, hi] = std::minmax_element(signal.begin(), signal.end());
  const float middle = (*lo + *hi) / 2.0f;
  std::vector<double> crossings;
  for (std::size_t i = 1; i < signal.size(); ++i) {
    if (signal[i - 1] < middle && signal[i] >= middle) {
      // Interpolate the crossing between the two samples.
      const double fraction = (middle - signal[i - 1]) / (signal[i] - signal[i - 1]);
      crossings.push_back(static_cast<double>(i - 1) + fraction);
    }
  }
  if (crossings.size() < 2) return 0.0;
  return (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
}

}  // namespace drevolt::fx_test
