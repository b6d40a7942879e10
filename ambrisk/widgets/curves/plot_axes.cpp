/*
 * Maps a frequency logarithmically and a gain linearly to clamped plot fractions.
 */
#include "ambrisk/widgets/curves/plot_axes.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr float kLowestHz = 20.0f;
constexpr float kDecades = 1000.0f;  // 20 Hz .. 20 kHz
constexpr float kTopDb = 6.0f;
constexpr float kSpanDb = 54.0f;  // +6 .. -48 dB

}  // namespace

float freq_to_x(float frequency_hz) {
  // 200 Hz gives ln 10 / ln 1000, about 0.333. Raising the input to 20 Hz first keeps the
  // logarithm defined.
  const float x = (std::log(drevolt::nan_max(frequency_hz, kLowestHz)) - std::log(kLowestHz)) / std::log(kDecades);
  return drevolt::safe_clamp(x, 0.0f, 1.0f);
}

float db_to_y(float gain_db) { return drevolt::safe_clamp((kTopDb - gain_db) / kSpanDb, 0.0f, 1.0f); }

}  // namespace ambrisk
