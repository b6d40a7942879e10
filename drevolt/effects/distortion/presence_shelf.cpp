/*
 * Filters one sample at a time through a second-order high shelf with two states, designing its
 * coefficients anew only when gain or rate changes.
 */
#include "drevolt/effects/distortion/presence_shelf.h"

#include <cmath>

namespace drevolt {

namespace {

constexpr float kShelfHz = 3000.0f;
// States this small are zeroed so the shelf settles to exact silence.
constexpr float kTinyState = 1e-24f;

}  // namespace

float PresenceShelf::process(float x, float gain_db, float sample_rate) {
  if (gain_db == 0.0f) {
    s1_ = s2_ = 0.0f;
    return x;
  }
  if (!cached_ || gain_db != cached_gain_db_ || sample_rate != cached_rate_) {
    cached_ = true;
    cached_gain_db_ = gain_db;
    cached_rate_ = sample_rate;
    c_ = biquad_coefficients(EqBand{EqBandKind::HighShelf, kShelfHz, gain_db, 0.0f}, sample_rate);
  }
  const float y = c_.b0 * x + s1_;
  // This needs the old s2_, so it must come before s2_ is updated.
  s1_ = c_.b1 * x - c_.a1 * y + s2_;
  s2_ = c_.b2 * x - c_.a2 * y;
  // Both must be tiny, as one state can cross zero while the other still carries signal.
  if (std::fabs(s1_) < kTinyState && std::fabs(s2_) < kTinyState) s1_ = s2_ = 0.0f;
  return y;
}

}  // namespace drevolt
