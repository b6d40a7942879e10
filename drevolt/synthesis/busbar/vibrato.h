#pragma once
// The shared vibrato that frequency-modulates all twelve accumulators of the tone generator.
// Its state (phase and amount) belongs to the engine; this is its once-per-sample step.
#include <cstdint>

namespace drevolt {

struct VibratoControls {
  float rate_hz = 4.5f;      // 0.5..12; not finite counts as 4.5
  float depth_cents = 0.0f;  // 0..100; not finite counts as 0
  bool on = false;
};

// The step's exponentials with the bits of the inputs they came from: a sample whose inputs
// match computes neither. Bits, not values, so that +0 and -0 are told apart. The start bits
// are a NaN, which neither the fade time nor the clamped depth ever is.
struct VibratoCache {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  uint32_t fade_seconds_bits = kNone;
  uint32_t sample_rate_bits = kNone;
  float fade_coeff = 0.0f;  // 1 - e^(-1 / (fade seconds * sample rate))
  uint32_t depth_bits = kNone;
  double swing = 0.0;  // 2^(depth / 1200) - 1
};

struct VibratoState {
  double phase = 0.0;   // cycles, 0 <= phase < 1
  float amount = 0.0f;  // 0..1: fades in over 5 ms when switched on, out over 10 ms when off
  VibratoCache cache;
};

// Advances the state by one sample at `sample_rate` (the engine's, at least 8000 Hz) and returns
// the frequency factor v for this sample, clamped to +-max_deviation (the generator's amount).
// Once the amount has died away the phase is held at 0, so the next switch-on starts there.
// Audio thread; one sine, and an exp or exp2 only when its inputs changed.
float step_vibrato(VibratoState& state, const VibratoControls& controls, float sample_rate,
                   float max_deviation);

}  // namespace drevolt
