/*
 * Fills the segments from two curves over position, 0 on axis to 1 facing away. The gain falls
 * evenly in decibels, and the one-pole coefficient comes from a cutoff that falls evenly in
 * octaves.
 */
#include "drevolt/effects/rotary/direction_tables.h"

#include <cmath>

#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr float kRearGainDb = -8.0f;
constexpr float kOnAxisHz = 16000.0f;
// Octaves the tone falls from on axis to facing away.
constexpr float kRearOctaves = 2.4f;
constexpr float kMaxPerRate = 0.45f;

}  // namespace

DirectionTables::DirectionTables(float sample_rate) {
  std::array<float, kEntries> gain{};
  std::array<float, kEntries> brightness{};
  for (std::size_t i = 0; i < kEntries; ++i) {
    const float position = static_cast<float>(i) / kSteps;
    gain[i] = std::pow(10.0f, kRearGainDb * position / 20.0f);
    // Facing away gives 16000 * 2^-2.4, about 3031 Hz. At a rate of 8000 Hz the cap holds the
    // on-axis cutoff to 3600 Hz.
    const float hz = nan_min(kOnAxisHz * std::exp2(-kRearOctaves * position), kMaxPerRate * sample_rate);
    brightness[i] = 1.0f - std::exp(-kTwoPi<float> * hz / sample_rate);
  }
  // 65 entries bound 64 segments, so i + 1 stays inside the entries.
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    segments_[i] = {gain[i], gain[i + 1] - gain[i], brightness[i], brightness[i + 1] - brightness[i]};
  }
}

}  // namespace drevolt
