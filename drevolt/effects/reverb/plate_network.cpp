/*
 * Runs a plate reverb as two branches that feed each other. The input is summed to mono and passes
 * four allpasses in series, then enters both branches together with the other branch's last
 * output. The stereo output is not the branches' own output but two sets of signed taps spread
 * over the lines of both. build sizes everything for one rate; set_decay then supplies the loop
 * gains and the output gain.
 */
#include "drevolt/effects/reverb/plate_network.h"

#include <cmath>

#include "drevolt/effects/reverb/reverb_length.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr std::array<std::size_t, 4> kDiffuserLengths = {142, 107, 379, 277};
constexpr std::array<float, 4> kDiffuserGains = {0.75f, 0.75f, 0.625f, 0.625f};
// In the order scaled_delay_line takes them: modulated allpass, first delay, second allpass,
// second delay.
constexpr std::array<std::size_t, 4> kLeftBranchLengths = {672, 4453, 1800, 3720};
constexpr std::array<std::size_t, 4> kRightBranchLengths = {908, 4217, 2656, 3163};
constexpr float kModulatedAllpassGain = -0.7f;
// Only a starting value: set_decay replaces it with one in 0.25..0.5.
constexpr float kFixedAllpassGain = 0.5f;
constexpr float kExcursionAtReference = 16.0f;
constexpr float kTapGain = 0.6f;

// Line index, position at the reference rate, sign. Indices 0-2 are the left branch and 3-5 the
// right, so the left output takes four taps from the right branch and three, all negative, from
// its own.
constexpr std::array<PlateTap, 7> kLeftTaps = {{
    {3, 266, 1.0f}, {3, 2974, 1.0f}, {4, 1913, -1.0f}, {5, 1996, 1.0f},
    {0, 1990, -1.0f}, {1, 187, -1.0f}, {2, 1066, -1.0f},
}};
constexpr std::array<PlateTap, 7> kRightTaps = {{
    {0, 353, 1.0f}, {0, 3627, 1.0f}, {1, 1228, -1.0f}, {2, 2673, 1.0f},
    {3, 2111, -1.0f}, {4, 335, -1.0f}, {5, 121, -1.0f},
}};

std::size_t plate_length(std::size_t reference, float sample_rate) {
  return scaled_length(reference, sample_rate, kPlateReferenceHz);
}

}  // namespace

TankBranch scaled_delay_line(const std::array<std::size_t, 4>& lengths, std::size_t headroom, float sample_rate,
                             LineArena& arena) {
  TankBranch branch;
  branch.allpass_length = plate_length(lengths[0], sample_rate);
  // The one line with headroom, for the swept read; the others are read at fixed lengths and need
  // just the 4 spare cells.
  branch.allpass_line = arena.take(branch.allpass_length + headroom + 4);
  branch.allpass_gain = kModulatedAllpassGain;
  branch.first_delay_length = plate_length(lengths[1], sample_rate);
  branch.first_delay = arena.take(branch.first_delay_length + 4);
  branch.second_allpass_length = plate_length(lengths[2], sample_rate);
  branch.second_allpass = arena.take(branch.second_allpass_length + 4);
  branch.second_allpass_gain = kFixedAllpassGain;
  branch.second_delay_length = plate_length(lengths[3], sample_rate);
  branch.second_delay = arena.take(branch.second_delay_length + 4);
  return branch;
}

std::array<PlateTap, 7> scale_plate_taps(const std::array<PlateTap, 7>& taps, float sample_rate) {
  std::array<PlateTap, 7> scaled = taps;
  for (PlateTap& tap : scaled) tap.position = plate_length(tap.position, sample_rate);
  return scaled;
}

PlateNetwork PlateNetwork::build(float sample_rate, LineArena& arena) {
  PlateNetwork plate;
  for (std::size_t i = 0; i < 4; ++i) {
    plate.diffusers[i].length = plate_length(kDiffuserLengths[i], sample_rate);
    plate.diffusers[i].line = arena.take(plate.diffusers[i].length + 4);
    plate.diffusers[i].gain = kDiffuserGains[i];
  }
  // In double, so a whole number of samples is not rounded up to the next one.
  const std::size_t headroom = saturating_cast<std::size_t>(std::ceil(
                                   static_cast<double>(kExcursionAtReference) * sample_rate / kPlateReferenceHz)) +
                               2;
  // At the reference rate the headroom is 16 + 2 = 18 cells.
  plate.left_branch = scaled_delay_line(kLeftBranchLengths, headroom, sample_rate, arena);
  plate.right_branch = scaled_delay_line(kRightBranchLengths, headroom, sample_rate, arena);
  plate.left_taps = scale_plate_taps(kLeftTaps, sample_rate);
  plate.right_taps = scale_plate_taps(kRightTaps, sample_rate);
  plate.oscillator = QuadratureLfo::make(0.0f, 1.0f, 1.0, sample_rate);
  plate.excursion = kExcursionAtReference * sample_rate / kPlateReferenceHz;
  return plate;
}

// Index 4, for example, is the right branch (4 >= 3) and its second allpass (4 % 3 = 1). The
// modulated allpass cannot be tapped.
const DelayLine& PlateNetwork::tap_line(std::size_t line_index) const {
  const TankBranch& branch = line_index < 3 ? left_branch : right_branch;
  switch (line_index % 3) {
    case 0:
      return branch.first_delay;
    case 1:
      return branch.second_allpass;
    default:
      return branch.second_delay;
  }
}

float PlateNetwork::read_taps(const std::array<PlateTap, 7>& taps) const {
  float sum = 0.0f;
  // Positions count from 0 but tap counts writes back from 1, so position 0 is the newest cell.
  for (const PlateTap& tap : taps) sum += tap.sign * tap_line(tap.line_index).tap(tap.position + 1);
  return sum;
}

StereoFrame PlateNetwork::process(float left, float right) {
  float diffused = 0.5f * (left + right);
  for (AllpassFilter& diffuser : diffusers) diffused = diffuser.process(diffused);

  // Both outputs are read before the branches step, so they hold the tank as the previous sample
  // left it.
  const float out_left = output_gain * kTapGain * read_taps(left_taps);
  const float out_right = output_gain * kTapGain * read_taps(right_taps);
  oscillator.advance();
  // Kept because the left branch steps first: each side must be fed the other's output from the
  // previous sample.
  const float previous_left_tap = left_branch.output_tap;
  left_branch.process(diffused + cross_feed_gain * right_branch.output_tap, oscillator.x * excursion, tank_inputs);
  right_branch.process(diffused + cross_feed_gain * previous_left_tap, oscillator.y * excursion, tank_inputs);
  return {out_left, out_right};
}

// Takes no sample rate, as the line lengths already scale with it. decay_s must be positive, which
// keeps h within 0..1; a decay of 1 s gives h of about 0.249, and 5 s about 0.757.
void PlateNetwork::set_decay(float decay_s, float damping_pole) {
  const float h = std::pow(10.0f, -0.60390586f / decay_s);
  const float h2 = h * h;
  const float h4 = h2 * h2;
  tank_inputs = {h, h4 * h4, damping_pole};
  cross_feed_gain = h;
  // At 1 s this is about 0.399; beyond roughly 1.3 s it stays at 0.5.
  const float fixed_gain = safe_clamp(h + 0.15f, 0.25f, 0.5f);
  left_branch.second_allpass_gain = fixed_gain;
  right_branch.second_allpass_gain = fixed_gain;
  // Longer decays are turned down: about 0.92 at 1 s and 0.62 at 5 s.
  output_gain = 1.0f / std::sqrt(0.354f * decay_s + 0.82f);
}

// The oscillator keeps its phase, and the diffusers their lengths and gains.
void PlateNetwork::clear() {
  for (AllpassFilter& diffuser : diffusers) diffuser.line.clear();
  left_branch.clear();
  right_branch.clear();
}

}  // namespace drevolt
