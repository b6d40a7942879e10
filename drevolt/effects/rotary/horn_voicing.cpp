/*
 * Designs the presence peak for the rate, narrows its coefficients to float and sets up the
 * low-pass that follows it. Clearing zeroes the states of both filters and keeps their
 * coefficients.
 */
#include "drevolt/effects/rotary/horn_voicing.h"

namespace drevolt {

namespace {

constexpr EqBand kPresence{EqBandKind::Peak, 2000.0f, 5.0f, 1.0f};
constexpr float kLowpassHz = 5500.0f;
// The filter effect's resonance scale: 0.29289323 is damping sqrt(2), a Butterworth response.
constexpr float kLowpassResonance = 0.29289323f;
constexpr float kLowpassDamping = 2.0f * (1.0f - kLowpassResonance);

}  // namespace

// Delegates so that the design runs once and its one result can initialise all five coefficient
// members.
HornVoicing::HornVoicing(float sample_rate) : HornVoicing(sample_rate, design_biquad(kPresence, sample_rate)) {}

HornVoicing::HornVoicing(float sample_rate, const BiquadCoefficients& presence)
    : b0_(static_cast<float>(presence.b0)),
      b1_(static_cast<float>(presence.b1)),
      b2_(static_cast<float>(presence.b2)),
      a1_(static_cast<float>(presence.a1)),
      a2_(static_cast<float>(presence.a2)),
      lowpass_(kLowpassHz, kLowpassDamping, sample_rate) {}

void HornVoicing::clear() {
  s1_ = s2_ = 0.0f;
  lowpass_.clear_states();
}

}  // namespace drevolt
