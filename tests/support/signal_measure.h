#pragma once
// Measurements on rendered signals, shared by every test suite. All take plain sample spans;
// a stereo render is measured one channel at a time.
#include <cstddef>
#include <span>
#include <vector>

namespace test_support {

// Hann-windowed magnitude spectrum of the whole span (zero-padded to a power of two), scaled so
// that a sine of amplitude A reads A at its bin. Bin i lies at i * bin_hz.
struct Spectrum {
  std::vector<double> magnitude;
  double bin_hz = 0.0;

  // The largest magnitude in bins whose frequency lies in [from_hz, to_hz].
  double peak_in(double from_hz, double to_hz) const;
};
Spectrum magnitude_spectrum(std::span<const float> signal, double sample_rate);

// Frequency of the strongest partial within +-search_fraction of near_hz, from the phase advance
// of its bin between two half-overlapping Hann frames: for a steady tone the error is far below
// a bin. Use at least a second of signal for 0.01 % on low tones. NaN for fewer than 64 samples.
double partial_frequency_hz(std::span<const float> signal, double sample_rate, double near_hz,
                            double search_fraction = 0.03);

double rms(std::span<const float> signal);
double peak(std::span<const float> signal);                   // largest absolute sample
bool is_exact_silence(std::span<const float> signal);         // every sample exactly 0
std::size_t count_non_finite(std::span<const float> signal);  // NaN and +-infinity
double largest_step(std::span<const float> signal);           // largest |x[i] - x[i-1]|, a click detector

}  // namespace test_support
