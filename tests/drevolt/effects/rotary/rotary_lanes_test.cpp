// The rotary runs its microphone paths side by side in vector lanes. Here it renders, bit for
// bit, what it rendered working one path at a time: that form is kept below as the reference.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/rotary/horn_voicing.h"
#include "drevolt/effects/rotary/rotary.h"
#include "drevolt/effects/rotary/rotary_crossover.h"
#include "drevolt/random.h"
#include "drevolt/safe_math.h"

namespace drevolt {
namespace {

// The one-path-at-a-time rotary, as it was.
namespace one_path_form {

constexpr float kSpeedOfSoundMps = 343.0f;
// Path lengths are divisors below, so they are kept above zero.
constexpr float kMinPathM = 0.001f;
// Twice the wall's x: a source at x mirrors to -0.52 - x, a reflection in the plane x = -0.26.
constexpr float kWallX2M = -0.52f;
// An exponential glide never quite reaches 0, so a rotor heading for rest is stopped outright
// below this many turns per second.
constexpr double kRestSpeed = 0.01;
constexpr float kTinyState = 1e-24f;

// Speeds are in turns per second, ordered stop, slow, fast; the sign gives the direction, so horn
// and drum turn opposite ways. A reflection of 0 drops the wall path.
struct Design {
  std::array<double, 3> speeds;
  double accelerate_s, decelerate_s, brake_s;
  float radius_m, reflection;
  bool cubic;
};
constexpr Design kHorn{{0.0, 0.7333333333333333, 6.7}, 1.8, 2.4, 0.6, 0.15f, 0.5f, true};
constexpr Design kDrum{{0.0, -0.7, -6.2}, 7.0, 5.5, 1.375, 0.05f, 0.0f, false};

// Gain and lowpass coefficient by how far the source is turned from the microphone: position 0
// faces it, position 1 faces away. The 65 entries bound 64 equal steps.
class Tables {
 public:
  static constexpr std::size_t kEntries = 65;
  static constexpr float kSteps = 64.0f;

  explicit Tables(float sample_rate) {
    for (std::size_t i = 0; i < kEntries; ++i) {
      const float position = static_cast<float>(i) / kSteps;
      gain_[i] = std::pow(10.0f, -8.0f * position / 20.0f);
      // Falls from 16000 Hz to about 3031 Hz facing away. The cap keeps it under half the sample
      // rate: at 8000 Hz it is 3600 Hz.
      const float hz = nan_min(16000.0f * std::exp2(-2.4f * position), 0.45f * sample_rate);
      brightness_[i] = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / sample_rate);
    }
  }

  std::pair<float, float> lookup(float facing) const {
    const float position = safe_clamp((1.0f - facing) / 2.0f, 0.0f, 1.0f) * kSteps;
    // Facing -1 gives position 64, but i stops at 63 with f = 1, so i + 1 stays inside the tables
    // and the last entry is still reached.
    const std::size_t i = std::min<std::size_t>(saturating_cast<std::size_t>(position), kEntries - 2);
    const float f = position - static_cast<float>(i);
    return {gain_[i] + (gain_[i + 1] - gain_[i]) * f, brightness_[i] + (brightness_[i + 1] - brightness_[i]) * f};
  }

 private:
  std::array<float, kEntries> gain_{};
  std::array<float, kEntries> brightness_{};
};

// Per-sample share of the remaining gap to close. After the given seconds exp(-ln 20) = 1/20 of
// the gap is left, so the glide has covered 95% of it.
double glide(double seconds, double rate) { return 1.0 - std::exp(-std::log(20.0) / (seconds * rate)); }

// One rotating source with its own delay line. Each sample needs turn(), then write(), then
// process(), which reads the line at the new angle.
class Rotor {
 public:
  Rotor(const Design& design, std::size_t cells, float rate)
      : design_(design),
        cells_(cells, 0.0f),
        line_(cells_.data(), cells),
        rate_(rate),
        accelerate_(glide(design.accelerate_s, rate)),
        decelerate_(glide(design.decelerate_s, rate)),
        brake_(glide(design.brake_s, rate)),
        samples_per_metre_(rate / kSpeedOfSoundMps) {}

  void turn(RotarySpeed speed, bool brake) {
    // A value outside the enum falls through to index 0 and stops the rotor.
    const std::size_t index = speed == RotarySpeed::Slow ? 1 : speed == RotarySpeed::Fast ? 2 : 0;
    const double target = brake ? 0.0 : design_.speeds[index];
    // Magnitudes are compared because the drum's speeds are negative: going from -0.7 to -6.2 is
    // speeding up.
    const double c = brake ? brake_ : (std::fabs(target) > std::fabs(speed_) ? accelerate_ : decelerate_);
    speed_ += (target - speed_) * c;
    if (target == 0.0 && std::fabs(speed_) < kRestSpeed) speed_ = 0.0;
    phase_ += speed_ / rate_;
    // Subtracting the floor wraps backward rotation as well: -0.25 becomes 0.75.
    phase_ -= std::floor(phase_);
  }
  void write(float x) { line_.write(x); }

  StereoFrame process(const Tables& tables, MicPosition left, MicPosition right, float distance_m) {
    const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(phase_);
    const float c = std::cos(theta), s = std::sin(theta);
    return {microphone(tables, c, s, left, distance_m, 0), microphone(tables, c, s, right, distance_m, 2)};
  }

 private:
  // Delays, darkens and scales one source-to-microphone path. Level follows distance_m / dist_m,
  // so a path as long as the microphone distance keeps unit gain and one twice as long gets half.
  // `state` belongs to this path alone and must persist between samples.
  float path(const Tables& tables, float dist_m, float facing, float distance_m, float& state) {
    const auto [gain, brightness] = tables.lookup(facing);
    const float delay = samples_per_metre_ * dist_m;
    const float y = design_.cubic ? line_.read_cubic(delay) : line_.read_linear(delay);
    state += (y - state) * brightness;
    if (std::fabs(state) < kTinyState) state = 0.0f;
    return (distance_m / dist_m) * state * gain;
  }

  // Sums the direct path and, where there is a reflection, the wall path. `direct` is the first of
  // two neighbouring slots in states_: 0 and 1 for left, 2 and 3 for right.
  float microphone(const Tables& tables, float c, float s, MicPosition mic, float distance_m, int direct) {
    const float source_x = design_.radius_m * c;
    const float source_y = design_.radius_m * s;
    const float dy = mic.y - source_y;
    const float dx = mic.x - source_x;
    const float dist = nan_max(std::sqrt(dx * dx + dy * dy), kMinPathM);
    // Cosine of the angle between the rotor's direction (c, s) and the line to the microphone. The
    // clamp removes rounding beyond 1.
    const float facing = safe_clamp((c * dx + s * dy) / dist, -1.0f, 1.0f);
    float out = path(tables, dist, facing, distance_m, states_[direct]);
    if (design_.reflection > 0.0f) {
      const float image_dx = mic.x - (kWallX2M - source_x);
      const float image_dist = nan_max(std::sqrt(image_dx * image_dx + dy * dy), kMinPathM);
      // The mirrored source points along (-c, s), hence the minus sign on the x term.
      const float image_facing = safe_clamp((s * dy - c * image_dx) / image_dist, -1.0f, 1.0f);
      out += design_.reflection * path(tables, image_dist, image_facing, distance_m, states_[direct + 1]);
    }
    return out;
  }

  Design design_;
  // Declared ahead of line_, which is built on this storage.
  std::vector<float> cells_;
  DelayLine line_;
  double rate_;
  double phase_ = 0.0;
  double speed_ = 0.0;
  double accelerate_, decelerate_, brake_;
  float samples_per_metre_;
  std::array<float, 4> states_{};
};

std::size_t line_cells(float rate) {
  const float travel = std::ceil(rate * 6.0f / kSpeedOfSoundMps);
  return std::bit_ceil(saturating_cast<std::size_t>(travel) + 8);
}

// Splits the mono sum into three bands, feeds horn and drum to their rotors and the low band to a
// fixed delay, then mixes the results with the dry input. The crossover and voicing are the
// library's own, so a change to them changes this reference too.
class Rotary {
 public:
  explicit Rotary(float sample_rate)
      : rate_(nan_max(sample_rate, 8000.0f)),
        tables_(rate_),
        horn_(kHorn, line_cells(rate_), rate_),
        drum_(kDrum, line_cells(rate_), rate_),
        low_cells_(line_cells(rate_), 0.0f),
        low_line_(low_cells_.data(), low_cells_.size()),
        crossover_(rate_),
        voicing_(rate_) {}

  StereoFrame process_frame(const FxSettings& settings, float left, float right) {
    horn_.turn(settings.rotary_speed, settings.rotary_brake);
    drum_.turn(settings.rotary_speed, settings.rotary_brake);
    const float sum = (left + right) / 2.0f;
    // A NaN or infinity would stay in the filter states, so it enters as 0. The dry signal is not
    // replaced, and the frame itself can still come out non-finite.
    const RotaryBands bands = crossover_.split(std::isfinite(sum) ? sum : 0.0f);
    horn_.write(flush_subnormal(voicing_.process(bands.horn)));
    drum_.write(flush_subnormal(bands.drum));
    low_line_.write(flush_subnormal(bands.low));

    const float d = safe_clamp(settings.rotary_distance, 0.4f, 2.0f);
    const float half_angle =
        safe_clamp(settings.rotary_spread, 0.0f, 180.0f) * (std::numbers::pi_v<float> / 180.0f) / 2.0f;
    const MicPosition left_mic{d * std::cos(half_angle), d * std::sin(half_angle)};
    // Spread is the full angle between the microphones: 90 degrees puts them 45 degrees either
    // side of the x axis.
    const MicPosition right_mic{left_mic.x, -left_mic.y};
    const StereoFrame horn = horn_.process(tables_, left_mic, right_mic, d);
    const StereoFrame drum = drum_.process(tables_, left_mic, right_mic, d);
    // The low band does not rotate: both sides share one delay, about 140 samples for 1 m at 48000
    // Hz.
    const float low = low_line_.read_linear(d * rate_ / kSpeedOfSoundMps);

    const float mix = safe_clamp(settings.rotary_mix, 0.0f, 1.0f);
    const float b = safe_clamp(settings.rotary_balance, -1.0f, 1.0f);
    // Balance moves the two in opposite directions: at 1 the horn gains 6 dB, about 2.0, and the
    // drum loses 6 dB, about 0.5.
    const float horn_gain = std::pow(10.0f, 6.0f * b / 20.0f);
    const float drum_gain = std::pow(10.0f, -6.0f * b / 20.0f);
    const float wet_left = horn.left * horn_gain + low + drum.left * drum_gain;
    const float wet_right = horn.right * horn_gain + low + drum.right * drum_gain;
    return {left + (wet_left - left) * mix, right + (wet_right - right) * mix};
  }

 private:
  float rate_;
  Tables tables_;
  Rotor horn_;
  Rotor drum_;
  std::vector<float> low_cells_;
  DelayLine low_line_;
  RotaryCrossover crossover_;
  HornVoicing voicing_;
};

}  // namespace one_path_form

float draw_between(uint32_t& state, float lo, float hi) {
  state = xorshift32(state);
  return lo + (hi - lo) * unit_from_draw(state);
}

// Settings that move every so often: every speed, the brake, in- and out-of-range placements
// and non-finite ones.
FxSettings random_settings(uint32_t& state) {
  constexpr RotarySpeed kSpeeds[] = {RotarySpeed::Stop, RotarySpeed::Slow, RotarySpeed::Fast,
                                     static_cast<RotarySpeed>(7)};
  const float kOdd[] = {std::nanf(""), INFINITY, -INFINITY, -5.0f, 400.0f};
  FxSettings s;
  // The upper bound of 3.99 keeps the truncated index at 3 or below.
  s.rotary_speed = kSpeeds[static_cast<std::size_t>(draw_between(state, 0.0f, 3.99f))];
  s.rotary_brake = draw_between(state, 0.0f, 1.0f) < 0.2f;
  s.rotary_distance = draw_between(state, 0.2f, 2.5f);
  s.rotary_spread = draw_between(state, -20.0f, 200.0f);
  s.rotary_balance = draw_between(state, -1.2f, 1.2f);
  s.rotary_mix = draw_between(state, -0.1f, 1.1f);
  if (draw_between(state, 0.0f, 1.0f) < 0.1f) {
    s.rotary_distance = kOdd[static_cast<std::size_t>(draw_between(state, 0.0f, 4.99f))];
    s.rotary_spread = kOdd[static_cast<std::size_t>(draw_between(state, 0.0f, 4.99f))];
  }
  return s;
}

// Loud noise with stretches of silence, tiny values and now and then a NaN or an infinity.
float random_input(uint32_t& state, std::size_t n) {
  if ((n / 3000) % 4 == 3) return 0.0f;
  const float x = draw_between(state, -2.0f, 2.0f);
  // Scaled to at most 2e-38, these fall on both sides of the smallest normal float.
  if ((n / 3000) % 4 == 2) return x * 1e-38f;
  const float odd = draw_between(state, 0.0f, 1.0f);
  if (odd < 0.0005f) return std::nanf("");
  if (odd < 0.001f) return odd < 0.00075f ? INFINITY : -INFINITY;
  return x;
}

// As bits, identical NaN frames count as equal, which float comparison would deny.
std::vector<uint32_t> frame_bits(StereoFrame f) {
  return {std::bit_cast<uint32_t>(f.left), std::bit_cast<uint32_t>(f.right)};
}

// One draw stream feeds both forms the same settings and input. Mismatches are counted rather than
// asserted, so a failure gives one total per rate.
TEST(RotaryLanes, RenderTheBitsOfOnePathAtATime) {
  constexpr uint32_t kSeed = 0x5EED1234u;
  for (float rate : {8000.0f, 44100.0f, 48000.0f, 192000.0f}) {
    SCOPED_TRACE("rate " + std::to_string(rate) + ", seed " + std::to_string(kSeed));
    Rotary rotary(rate);
    one_path_form::Rotary reference(rate);
    uint32_t state = kSeed;
    FxSettings s = random_settings(state);
    std::size_t mismatches = 0;
    bool heard = false;
    for (std::size_t n = 0; n < 60000; ++n) {
      // 1777 does not divide the 3000-sample input blocks, so settings change at varying points
      // within them.
      if (n % 1777 == 0) s = random_settings(state);
      const float left = random_input(state, n);
      const float right = draw_between(state, 0.0f, 1.0f) < 0.5f ? left : random_input(state, n);
      const StereoFrame expected = reference.process_frame(s, left, right);
      const StereoFrame actual = rotary.process_frame(s, left, right);
      if (frame_bits(actual) != frame_bits(expected)) ++mismatches;
      // Matching bits would prove little if both forms were silent or passed the input through, so
      // some finite output must differ from both 0 and the dry left.
      heard = heard || (std::isfinite(expected.left) && expected.left != 0.0f && expected.left != left);
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_TRUE(heard);
  }
}

TEST(RotaryLanes, SilenceStaysExactlySilent) {
  // From rest, at every speed and with the brake: every state stays 0, not tiny.
  for (RotarySpeed speed : {RotarySpeed::Stop, RotarySpeed::Slow, RotarySpeed::Fast}) {
    for (bool brake : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(speed)) + (brake ? " braked" : ""));
      Rotary rotary(48000.0f);
      one_path_form::Rotary reference(48000.0f);
      FxSettings s;
      s.rotary_speed = speed;
      s.rotary_brake = brake;
      s.rotary_mix = 1.0f;
      for (int n = 0; n < 4000; ++n) {
        const StereoFrame expected = reference.process_frame(s, 0.0f, 0.0f);
        const StereoFrame actual = rotary.process_frame(s, 0.0f, 0.0f);
        ASSERT_EQ(frame_bits(actual), frame_bits(expected)) << "at " << n;
      }
      // Compares by value: -0 passes, while a leftover such as 1e-30 fails.
      auto all_zero = [](auto values) {
        for (auto v : values) EXPECT_EQ(v, 0.0);
      };
      rotary.visit_state(all_zero);
    }
  }
}

}  // namespace
}  // namespace drevolt
