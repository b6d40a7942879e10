#include "drevolt/effects/eq/eq_band.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

// The cuts sit at the ends of the audible range when they are off.
constexpr float kLowCutOffHz = 20.0f;
constexpr float kHighCutOffHz = 20000.0f;
// Gains this close to 0 dB leave their band out.
constexpr float kNeutralGainDb = 0.01f;
constexpr float kMaxGainDb = 30.0f;
constexpr float kMinQ = 0.1f;
constexpr float kMaxQ = 20.0f;

// A shelf or the peak; the shelves pass q 0, which they do not read.
EqBand gain_band(EqBandKind kind, float frequency_hz, float gain_db, float q) {
  const bool finite = std::isfinite(frequency_hz) && std::isfinite(gain_db) && std::isfinite(q);
  if (!finite || !(std::fabs(gain_db) > kNeutralGainDb)) return {};
  return {kind, frequency_hz, safe_clamp(gain_db, -kMaxGainDb, kMaxGainDb), q};
}

}  // namespace

std::array<EqBand, kEqBandCount> eq_bands(const EqBandSettings& s) {
  std::array<EqBand, kEqBandCount> bands{};
  if (std::isfinite(s.low_cut_hz) && s.low_cut_hz > kLowCutOffHz) bands[0] = {EqBandKind::LowCut, s.low_cut_hz, 0, 0};
  bands[1] = gain_band(EqBandKind::LowShelf, s.low_freq_hz, s.low_gain_db, 0.0f);
  bands[2] = gain_band(EqBandKind::Peak, s.mid_freq_hz, s.mid_gain_db, s.mid_q);
  if (bands[2].kind == EqBandKind::Peak) bands[2].q = safe_clamp(bands[2].q, kMinQ, kMaxQ);
  bands[3] = gain_band(EqBandKind::HighShelf, s.high_freq_hz, s.high_gain_db, 0.0f);
  if (std::isfinite(s.high_cut_hz) && s.high_cut_hz < kHighCutOffHz) {
    bands[4] = {EqBandKind::HighCut, s.high_cut_hz, 0, 0};
  }
  return bands;
}

}  // namespace drevolt
