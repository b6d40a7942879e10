/*
 * Splits the mono sum into three bands, writes each into its own delay line, reads them back as
 * two microphones would hear them and crossfades the result with the input. In each sample the
 * rotors turn first, the lines are written next and read last, so the reads use the new phase. All
 * three lines are slices of one block owned by the object.
 */
#include "drevolt/effects/rotary/rotary.h"

#include <cmath>
#include <numbers>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kMinRate = 8000.0f;
constexpr float kSpeedOfSoundMps = 343.0f;
// Room for 6 m of sound travel and the interpolators' neighbours.
constexpr float kLineMetres = 6.0f;
constexpr std::size_t kLineExtraCells = 8;
constexpr float kMinDistanceM = 0.4f;
constexpr float kMaxDistanceM = 2.0f;
constexpr float kMaxSpreadDegrees = 180.0f;
constexpr float kBalanceDb = 6.0f;

constexpr RotorDesign kHorn{{0.0, 0.7333333333333333, 6.7}, 1.8, 2.4, 0.6, 0.15f, 0.5f, RotorDesign::Read::Cubic};
// The drum turns the other way.
constexpr RotorDesign kDrum{{0.0, -0.7, -6.2}, 7.0, 5.5, 1.375, 0.05f, 0.0f, RotorDesign::Read::Linear};

float rotary_rate(float sample_rate) { return nan_max(sample_rate, kMinRate); }

}  // namespace

// sample_rate_ is declared before the parts built from it, so they receive the rate already raised
// to at least 8000 Hz.
Rotary::Rotary(float sample_rate)
    : sample_rate_(rotary_rate(sample_rate)), tables_(sample_rate_), crossover_(sample_rate_), horn_voicing_(sample_rate_) {
  // The first pass only counts the cells; the second takes slices of a block of that size and
  // replaces the rotors made by the first. Sharing build_lines keeps the two passes' takes equal.
  LineArena measuring;
  build_lines(measuring);
  arena_ = LineArena(measuring.cells_taken());
  build_lines(arena_);
}

void Rotary::build_lines(LineArena& arena) {
  const float travel = std::ceil(sample_rate_ * kLineMetres / kSpeedOfSoundMps);
  // At 48000 Hz the travel is 840 samples; with 8 extra cells that is 848, rounded up to 1024.
  const std::size_t cells = std::bit_ceil(saturating_cast<std::size_t>(travel) + kLineExtraCells);
  horn_ = Rotor(kHorn, arena.take(cells), sample_rate_);
  drum_ = Rotor(kDrum, arena.take(cells), sample_rate_);
  low_line_ = arena.take(cells);
}

void Rotary::reset() {
  crossover_.clear();
  horn_voicing_.clear();
  horn_.clear();
  drum_.clear();
  low_line_.clear();
}

StereoFrame Rotary::process_frame(const FxSettings& settings, float left, float right) {
  horn_.turn(settings.rotary_speed, settings.rotary_brake);
  drum_.turn(settings.rotary_speed, settings.rotary_brake);

  const float sum = (left + right) / 2.0f;
  // A sum that is not finite enters as 0, since a NaN would otherwise stay in the recursive
  // filters.
  const RotaryBands bands = crossover_.split(std::isfinite(sum) ? sum : 0.0f);
  // A band of a signal that is itself near the smallest normal float can fall below it.
  horn_.write(flush_subnormal(horn_voicing_.process(bands.horn)));
  drum_.write(flush_subnormal(bands.drum));
  low_line_.write(flush_subnormal(bands.low));

  const Placement place = placement_(settings.rotary_distance, settings.rotary_spread);
  const float d = place.distance_m;
  const MicPosition left_mic = place.left_mic;
  // Mirrored about the x axis: at 1 m and a spread of 90 degrees the microphones stand at (0.707,
  // 0.707) and (0.707, -0.707).
  const MicPosition right_mic{left_mic.x, -left_mic.y};

  const StereoFrame horn = horn_.process(tables_, left_mic, right_mic, d);
  const StereoFrame drum = drum_.process(tables_, left_mic, right_mic, d);
  // The bass waits for the plain microphone distance, which keeps it near the rotors' direct
  // sound: 1 m at 48000 Hz is about 139.9 samples.
  const float low = low_line_.read_linear(d * sample_rate_ / kSpeedOfSoundMps);

  const float mix = safe_clamp(settings.rotary_mix, 0.0f, 1.0f);
  const BalanceGains gains = balance_gains_(settings.rotary_balance);
  const float horn_gain = gains.horn;
  const float drum_gain = gains.drum;
  const float wet_left = horn.left * horn_gain + low + drum.left * drum_gain;
  const float wet_right = horn.right * horn_gain + low + drum.right * drum_gain;
  return {left + (wet_left - left) * mix, right + (wet_right - right) * mix};
}

Rotary::Placement Rotary::place_microphones(float distance, float spread) {
  const float d = safe_clamp(distance, kMinDistanceM, kMaxDistanceM);
  const float half_angle = safe_clamp(spread, 0.0f, kMaxSpreadDegrees) * (std::numbers::pi_v<float> / 180.0f) / 2.0f;
  return {d, {d * std::cos(half_angle), d * std::sin(half_angle)}};
}

Rotary::BalanceGains Rotary::balance_gains_of(float balance) {
  const float b = safe_clamp(balance, -1.0f, 1.0f);
  // The gains move in opposite directions: a balance of 0.5 gives the horn +3 dB, about 1.41, and
  // the drum -3 dB, about 0.71.
  return {std::pow(10.0f, kBalanceDb * b / 20.0f), std::pow(10.0f, -kBalanceDb * b / 20.0f)};
}

}  // namespace drevolt
