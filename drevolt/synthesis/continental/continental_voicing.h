#pragma once
// The Continental's voicing values for one sample: the parameters it reads and the constants of
// its circuit, as plain numbers.
#include <array>

namespace drevolt {

struct ContinentalVoicing {
  std::array<float, 6> slider_levels{};  // "slider_1".."slider_6", 0..8
  std::array<float, 4> slider_trims_db{};
  std::array<float, 4> mixture_weights{0.35f, 0.35f, 0.35f, 0.35f};  // the four IV ranks
  float level_curve = 1.0f;                                          // exponent of the slider law
  float flute_corner_hz = 150.0f;
  float reed_tilt_amount = 0.66f;
  float flute_gain_db = 19.0f;
  float low_cut_hz = 105.0f;
  float key_load_amount = 0.4f;
};

}  // namespace drevolt
