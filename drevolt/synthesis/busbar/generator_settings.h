#pragma once
// What the tone generator and the vibrato take for one sample, built afresh every sample from
// the parameters of the model that sounds.
#include <array>

#include "drevolt/synthesis/busbar/tone_generator_config.h"
#include "drevolt/synthesis/busbar/vibrato.h"

namespace drevolt {

struct GeneratorSettings {
  std::array<float, kPitchClasses> note_offsets{};  // cents per pitch class
  float tuning = 440.0f;                            // Hz
  float pulse_width = 0.5f;
  float pulse_spread = 0.0f;
  float tone_filter_ratio = 0.0f;              // 0 switches the filter off
  float vibrato_rate = kVibratoDefaultRateHz;  // Hz
  float vibrato_depth = 0.0f;                  // cents
  bool vibrato_on = false;

  // Floating-point comparison: a NaN field always differs.
  bool operator==(const GeneratorSettings&) const = default;
};

}  // namespace drevolt
