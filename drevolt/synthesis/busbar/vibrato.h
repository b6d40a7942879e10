#pragma once
// The shared vibrato that frequency-modulates all twelve accumulators of the tone generator.
// Its state (phase and amount) belongs to the engine; this is its once-per-sample step.
#include "drevolt/cached_result.h"

namespace drevolt {

// The rate and depth the vibrato takes; the instrument's parameters offer the same ranges.
inline constexpr float kVibratoMinRateHz = 0.5f;
inline constexpr float kVibratoMaxRateHz = 12.0f;
inline constexpr float kVibratoDefaultRateHz = 4.5f;
inline constexpr float kVibratoMaxDepthCents = 100.0f;

struct VibratoControls {
  float rate_hz = kVibratoDefaultRateHz;  // clamped to the rate range; not finite counts as the default
  float depth_cents = 0.0f;               // 0 up to the maximum; not finite counts as 0
  bool on = false;
};

// The step's exponentials, as pure functions so that the state can keep their last results.
float vibrato_fade_coeff(float fade_seconds, float sample_rate);  // 1 - e^(-1 / (fade seconds * rate))
double vibrato_swing(float depth_cents);                          // 2^(depth / 1200) - 1

struct VibratoState {
  double phase = 0.0;   // cycles, 0 <= phase < 1
  float amount = 0.0f;  // 0..1: fades in over 5 ms when switched on, out over 10 ms when off
  CachedResult<vibrato_fade_coeff> fade_coeff;
  CachedResult<vibrato_swing> swing;
};

// Advances the state by one sample at `sample_rate` (the engine's, at least 8000 Hz) and returns
// the frequency factor v for this sample, clamped to +-max_deviation (the generator's amount).
// Once the amount has died away the phase is held at 0, so the next switch-on starts there.
// Audio thread; one sine, and an exp or exp2 only when its inputs changed.
float step_vibrato(VibratoState& state, const VibratoControls& controls, float sample_rate,
                   float max_deviation);

}  // namespace drevolt
