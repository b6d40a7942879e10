/*
 * Measures level, steps, silence and frequency content of float samples. Both spectral
 * measurements go through hann_fft, which windows a frame and transforms it with FFTW: one scales
 * bin magnitudes to sine amplitudes, the other compares the phase of one bin in two overlapping
 * frames. The remaining functions are single passes over the samples, and no state is kept between
 * calls.
 */
#include "tests/support/signal_measure.h"

#include <fftw3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

namespace test_support {

namespace {

// The complex spectrum of a Hann-windowed frame, zero-padded to `size` (a power of two).
std::vector<std::complex<double>> hann_fft(std::span<const float> frame, std::size_t size) {
  // Requires size to be at least frame.size(), since every sample is written into this buffer.
  std::vector<double> input(size, 0.0);
  const std::size_t n = frame.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
    input[i] = frame[i] * window;
  }
  // A real signal's spectrum is mirrored, so FFTW returns only bins 0 to size / 2.
  std::vector<std::complex<double>> output(size / 2 + 1);
  // FFTW_ESTIMATE plans without touching the arrays; a measuring plan would overwrite the input
  // filled above.
  fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(size), input.data(),
                                        reinterpret_cast<fftw_complex*>(output.data()), FFTW_ESTIMATE);
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  return output;
}

double wrap_phase(double phase) { return std::remainder(phase, 2.0 * std::numbers::pi); }

}  // namespace

double Spectrum::peak_in(double from_hz, double to_hz) const {
  double best = 0.0;
  for (std::size_t i = 0; i < magnitude.size(); ++i) {
    const double hz = static_cast<double>(i) * bin_hz;
    if (hz >= from_hz && hz <= to_hz) best = std::max(best, magnitude[i]);
  }
  return best;
}

Spectrum magnitude_spectrum(std::span<const float> signal, double sample_rate) {
  const std::size_t size = std::bit_ceil(std::max<std::size_t>(signal.size(), 2));
  const auto bins = hann_fft(signal, size);
  Spectrum spectrum;
  // Bin spacing follows the padded size, but the scale below uses the sample count, because
  // padding zeros add nothing to a bin's sum.
  spectrum.bin_hz = sample_rate / static_cast<double>(size);
  // The Hann window's coherent gain is 1/2, and a real sine splits over two half-spectra.
  const double scale = 4.0 / static_cast<double>(std::max<std::size_t>(signal.size(), 1));
  spectrum.magnitude.reserve(bins.size());
  for (const auto& bin : bins) spectrum.magnitude.push_back(std::abs(bin) * scale);
  return spectrum;
}

double partial_frequency_hz(std::span<const float> signal, double sample_rate, double near_hz,
                            double search_fraction) {
  // Written as a negation so that a NaN near_hz is turned away too.
  if (signal.size() < 64 || !(near_hz > 0.0)) return std::nan("");
  // Two frames half overlapping span 1.5 frames, hence two thirds: 48000 samples give a frame of
  // 16384 and a hop of 8192, ending at 24576.
  const std::size_t frame = std::bit_floor(std::max<std::size_t>(signal.size() * 2 / 3, 2));
  const std::size_t hop = frame / 2;
  const auto first = hann_fft(signal.subspan(0, frame), frame);
  const auto second = hann_fft(signal.subspan(hop, frame), frame);

  const double bin_hz = sample_rate / static_cast<double>(frame);
  // Starts at bin 1 or above to keep DC out. At 48 kHz with that frame, 100 Hz +-3 % searches bins
  // 33 to 36.
  const auto lowest = static_cast<std::size_t>(std::max(1.0, near_hz * (1.0 - search_fraction) / bin_hz));
  const auto highest =
      std::min(first.size() - 1, static_cast<std::size_t>(near_hz * (1.0 + search_fraction) / bin_hz) + 1);
  std::size_t k = lowest;
  for (std::size_t i = lowest; i <= highest; ++i) {
    if (std::abs(first[i]) > std::abs(first[k])) k = i;
  }
  // The bin's phase advances by 2 pi f hop / fs; the bin centre fixes the whole turns.
  const double centre_advance =
      2.0 * std::numbers::pi * static_cast<double>(k * hop) / static_cast<double>(frame);
  // Known only modulo a whole turn. With a hop of half a frame, bin 34 advances 34 pi at its
  // centre; 100 Hz lies at bin 34.13, so wrapping leaves about 0.13 pi to add.
  const double measured = std::arg(second[k]) - std::arg(first[k]);
  const double advance = centre_advance + wrap_phase(measured - centre_advance);
  return advance * sample_rate / (2.0 * std::numbers::pi * static_cast<double>(hop));
}

double rms(std::span<const float> signal) {
  if (signal.empty()) return 0.0;
  double sum = 0.0;
  for (float x : signal) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / static_cast<double>(signal.size()));
}

double peak(std::span<const float> signal) {
  double best = 0.0;
  // std::max keeps best when the sample is NaN, so NaN does not show here; count_non_finite finds
  // it.
  for (float x : signal) best = std::max(best, std::fabs(static_cast<double>(x)));
  return best;
}

bool is_exact_silence(std::span<const float> signal) {
  // Negative zero compares equal and passes, as does an empty signal.
  return std::all_of(signal.begin(), signal.end(), [](float x) { return x == 0.0f; });
}

std::size_t count_non_finite(std::span<const float> signal) {
  return static_cast<std::size_t>(
      std::count_if(signal.begin(), signal.end(), [](float x) { return !std::isfinite(x); }));
}

double largest_step(std::span<const float> signal) {
  double best = 0.0;
  for (std::size_t i = 1; i < signal.size(); ++i) {
    best = std::max(best, std::fabs(static_cast<double>(signal[i]) - signal[i - 1]));
  }
  return best;
}

}  // namespace test_support
