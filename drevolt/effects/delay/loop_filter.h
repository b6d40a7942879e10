#pragma once

namespace drevolt {

// The one-pole coefficients of the delay's feedback-loop filter. A high-cut coefficient of 1 and
// a low-cut coefficient of 0 leave the loop open.
struct LoopFilterCoefficients {
  float high_cut = 1.0f;
  float low_cut = 0.0f;

  bool operator==(const LoopFilterCoefficients&) const = default;
};

// The loop filter for the low-cut and high-cut knobs: each knob's end (20 Hz and 20000 Hz)
// switches its half off; other cut-offs are held within 10 Hz .. 0.45 * rate. Pure; the editor's
// delay display calls it on its own thread.
LoopFilterCoefficients loop_filter_coefficients(float low_cut_hz, float high_cut_hz, float sample_rate);

// Linear magnitude of that loop filter at a frequency: the high-cut low-pass times the
// complement of the low-cut low-pass. Pure.
float loop_filter_response(LoopFilterCoefficients coefficients, float frequency_hz, float sample_rate);

// Linear magnitude of a one-pole low-pass whose cut-off is held within 10 Hz .. 0.45 * rate. Pure.
float lowpass_response(float cutoff_hz, float frequency_hz, float sample_rate);

}  // namespace drevolt
