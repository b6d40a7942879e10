/*
 * Replaces unusable settings with fallbacks and maps notes to tone slots; key_to_generator reads
 * the config only through those fallbacks, so a bad base or octave count still gives valid slots.
 */
#include "drevolt/synthesis/busbar/tone_generator_config.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {
constexpr double kDefaultBaseHz = 32.70319566257483;
}

double effective_base_hz(const ToneGeneratorConfig& config) {
  const double hz = config.base_hz;
  // NaN fails both range comparisons, so only the finite check catches it.
  if (!std::isfinite(hz) || hz < 1.0 || hz > 1000.0) return kDefaultBaseHz;
  return hz;
}

float effective_amount(const ToneGeneratorConfig& config) {
  if (!std::isfinite(config.amount)) return 0.0f;
  return safe_clamp(config.amount, 0.0f, 1.0f);
}

std::size_t effective_octaves(const ToneGeneratorConfig& config) {
  if (config.octaves == 0) return 1;
  return config.octaves > kMaxOctaves ? kMaxOctaves : config.octaves;
}

std::optional<uint8_t> key_to_generator(const ToneGeneratorConfig& config, int32_t note) {
  // std::round rounds half away from zero; the base lies within 1..1000 Hz, so this is small.
  const auto base_note =
      static_cast<int64_t>(std::round(12.0 * std::log2(effective_base_hz(config) / 440.0) + 69.0));
  const int64_t distance = static_cast<int64_t>(note) - base_note;  // 64 bits: cannot overflow
  // Must come before the unsigned cast, where a negative distance would wrap.
  if (distance < 0) return std::nullopt;
  // With the default base at note 24, note 69 has distance 45: octave 3, pitch class 9, slot 46.
  const auto octave = static_cast<std::size_t>(distance / 12);
  if (octave >= effective_octaves(config)) return std::nullopt;
  return static_cast<uint8_t>(tone_slot(octave, static_cast<std::size_t>(distance % 12)));
}

}  // namespace drevolt
