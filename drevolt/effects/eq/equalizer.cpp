#include "drevolt/effects/eq/equalizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr double kFadeSeconds = 0.01;
// Inputs are held here so one wild sample cannot drive the filters to infinity.
constexpr double kInputLimit = 100.0;
constexpr double kTinyState = 1e-30;

// Lane masks of the stereo compares: all ones where true.
typedef int64_t Lanes __attribute__((vector_size(16)));

double limited_input(float x) {
  return std::isfinite(x) ? safe_clamp(static_cast<double>(x), -kInputLimit, kInputLimit) : 0.0;
}

// Whether a slot designed from `cached` already serves `band`: only the fields the kind reads count.
bool same_design(const EqBand& cached, const EqBand& band) {
  if (cached.kind != band.kind || cached.frequency_hz != band.frequency_hz) return false;
  switch (band.kind) {
    case EqBandKind::LowShelf:
    case EqBandKind::HighShelf:
      return cached.gain_db == band.gain_db;
    case EqBandKind::Peak:
      return cached.gain_db == band.gain_db && cached.q == band.q;
    default:
      return true;
  }
}

template <typename Stereo>
Stereo magnitude(Stereo x) {
  return reinterpret_cast<Stereo>(reinterpret_cast<Lanes>(x) & INT64_MAX);
}

}  // namespace

Equalizer::Equalizer(float sample_rate)
    : fade_step_(1.0 / std::max(kFadeSeconds * sample_rate, 1.0)), sample_rate_(sample_rate) {}

void Equalizer::reset() {
  cache_valid_ = false;
  slots_ = {};
}

inline Equalizer::Stereo Equalizer::BiquadState::process(const LaneCoefficients& c, Stereo x) {
  const Stereo y = c.b0 * x + s1;
  const Stereo next_s1 = c.b1 * x - c.a1 * y + s2;
  const Stereo next_s2 = c.b2 * x - c.a2 * y;
  // A value less itself is exactly 0 when it is finite, NaN when it is infinite or NaN.
  const Lanes finite = (y - y == 0.0) & (next_s1 - next_s1 == 0.0) & (next_s2 - next_s2 == 0.0);
  const Lanes tiny = (magnitude(next_s1) < kTinyState) & (magnitude(next_s2) < kTinyState);
  // A lane that overflows restarts from silence and passes its input, as the scalar filter did.
  const Lanes keep = finite & ~tiny;
  // Both lanes kept is the steady case: the selects below would pick every lane as it stands.
  if (keep[0] & keep[1]) {
    s1 = next_s1;
    s2 = next_s2;
    return y;
  }
  s1 = keep ? next_s1 : Stereo{};
  s2 = keep ? next_s2 : Stereo{};
  return finite ? y : x;
}

void Equalizer::update_slot(BandSlot& slot, const EqBand& band) {
  if (band.kind == EqBandKind::Off) {
    slot.fading_out = true;
    return;
  }
  slot.fading_out = false;
  if (same_design(slot.band, band)) return;
  if (slot.band.kind == EqBandKind::Off) slot.fade = 0.0;
  const BiquadCoefficients c = design_eq_band(band, sample_rate_);
  slot.coefficients = {Stereo{c.b0, c.b0}, Stereo{c.b1, c.b1}, Stereo{c.b2, c.b2}, Stereo{c.a1, c.a1}, Stereo{c.a2, c.a2}};
  slot.band = band;
}

void Equalizer::redesign(const EqBandSettings& settings) {
  // Settings equal bit for bit give the bands they gave last time, and updating the slots with
  // those again changes nothing; compared as bits, a NaN setting left alone is no change either.
  static_assert(sizeof(EqBandSettings) == 9 * sizeof(float));
  if (cache_valid_ && std::memcmp(&settings, &cached_settings_, sizeof settings) == 0) return;
  cache_valid_ = true;
  cached_settings_ = settings;
  const std::array<EqBand, kEqBandCount> bands = eq_bands(settings);
  for (std::size_t i = 0; i < kEqBandCount; ++i) update_slot(slots_[i], bands[i]);
}

StereoFrame Equalizer::process(const FxSettings& s, float left, float right) {
  const double mix = std::isfinite(s.eq_mix) ? safe_clamp(static_cast<double>(s.eq_mix), 0.0, 1.0) : 0.0;
  redesign({s.eq_low_cut, s.eq_low_freq, s.eq_low_gain, s.eq_mid_freq, s.eq_mid_gain, s.eq_mid_q, s.eq_high_freq,
            s.eq_high_gain, s.eq_high_cut});

  const Stereo dry{limited_input(left), limited_input(right)};
  Stereo x = dry;
  for (BandSlot& slot : slots_) {
    if (slot.band.kind == EqBandKind::Off) continue;
    if (slot.fading_out) {
      slot.fade = std::max(slot.fade - fade_step_, 0.0);
      if (slot.fade == 0.0) {
        slot = {};
        continue;
      }
    } else if (slot.fade < 1.0) {
      slot.fade = std::min(slot.fade + fade_step_, 1.0);
    }
    x += (slot.state.process(slot.coefficients, x) - x) * slot.fade;
  }
  const Stereo out = dry + (x - dry) * mix;
  return {static_cast<float>(out[0]), static_cast<float>(out[1])};
}

}  // namespace drevolt
