/*
 * Turns reverb settings into a decay curve a display can draw. The cache reduces the settings to
 * an integer key, and a key that differs from the stored one triggers an offline run that fills
 * the envelope. tail_peak, tail_bin and tail_height then map that envelope to pixel columns and to
 * heights relative to its loudest value. Only the cache holds state between calls.
 */
#include "ambrisk/widgets/reverb_echo/reverb_tail.h"

#include <algorithm>
#include <cmath>

#include "drevolt/effects/reverb/reverb.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr float kTailRateHz = 24000.0f;
constexpr std::size_t kTailSamples = 48000;
// 48000 / 480 = 100, so the last sample, 47999, lands in bin 479. The bin count must divide
// kTailSamples, or the last samples would index past the envelope.
constexpr std::size_t kSamplesPerBin = kTailSamples / REVERB_TAIL_BINS;
constexpr float kShareSteps = 200.0f;  // size, damping and width
constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr float kRangeDb = 54.0f;

std::uint32_t rounded(float value) { return drevolt::saturating_cast<std::uint32_t>(std::round(value)); }
std::uint32_t share_step(float share) { return rounded(kShareSteps * drevolt::safe_clamp(share, 0.0f, 1.0f)); }
float share(std::uint32_t steps) { return static_cast<float>(steps) / kShareSteps; }

// The larger magnitude; an undefined output leaves the peak as it was.
float peak_with(float peak, float output) { return drevolt::nan_max(peak, std::abs(output)); }

}  // namespace

ReverbTailKey reverb_tail_key(const ReverbTailSettings& settings) {
  return {{share_step(settings.size), share_step(settings.damping), share_step(settings.width),
           rounded(kMillisecondsPerSecond * settings.predelay_s), static_cast<std::uint32_t>(settings.type)}};
}

ReverbTailEnvelope compute_reverb_tail(const ReverbTailKey& key, float predelay_s) {
  drevolt::Reverb reverb(kTailRateHz);
  reverb.set_predelay(predelay_s);
  // values[3], the pre-delay in milliseconds, is skipped because the exact seconds were set above.
  const drevolt::ReverbSettings settings{static_cast<drevolt::ReverbType>(key.values[4]), share(key.values[0]),
                                         share(key.values[1]), share(key.values[2])};
  ReverbTailEnvelope envelope{};
  for (std::size_t n = 0; n < kTailSamples; ++n) {
    const float input = n == 0 ? 1.0f : 0.0f;
    const drevolt::StereoFrame out = reverb.process(settings, input, input);
    TailPeak& bin = envelope[n / kSamplesPerBin];
    bin.left = peak_with(bin.left, out.left);
    bin.right = peak_with(bin.right, out.right);
  }
  return envelope;
}

float tail_peak(const ReverbTailEnvelope& envelope) {
  float peak = 0.0f;
  for (const TailPeak& bin : envelope) peak = drevolt::nan_max(drevolt::nan_max(peak, bin.left), bin.right);
  return peak;
}

std::size_t tail_bin(std::size_t column, std::size_t columns) {
  if (columns == 0) return 0;
  return std::min(column * REVERB_TAIL_BINS / columns, REVERB_TAIL_BINS - 1);
}

float tail_height(float value, float peak) {
  if (!(peak > 0.0f) || !(value > 0.0f)) return 0.0f;
  // Half the peak is about -6 dB, giving 1 - 6.02 / 54, or about 0.89.
  return drevolt::safe_clamp(1.0f + 20.0f * std::log10(value / peak) / kRangeDb, 0.0f, 1.0f);
}

const ReverbTailEnvelope& ReverbTailCache::envelope(const ReverbTailSettings& settings) {
  const ReverbTailKey key = reverb_tail_key(settings);
  // An empty key_ equals no key, so the first call computes.
  if (key_ == key) return envelope_;
  envelope_ = compute_reverb_tail(key, settings.predelay_s);
  key_ = key;
  ++computations_;
  return envelope_;
}

}  // namespace ambrisk
