/*
 * Runs one echo channel a sample at a time. The line is read first; the echo picks up noise and
 * clock leakage, then passes two low-passes and the DC blocker to become the output. That output
 * also returns through the loop filters, joins the filtered input and is written back after soft
 * clipping. The clock and filter coefficients are recomputed only when the delay time changes.
 */
#include "drevolt/effects/delay/delay_channel.h"

#include <cmath>

#include "drevolt/random.h"
#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr float kMinTimeS = 0.001f;
constexpr float kStages = 1024.0f;
constexpr float kMinClockHz = 1000.0f;
constexpr float kMaxPerRate = 0.45f;
constexpr float kCornerPerClock = 0.18f;
constexpr float kMinCornerHz = 800.0f;
constexpr float kMaxCornerHz = 7500.0f;
constexpr float kMinFilterHz = 10.0f;
// Corner multiples of the two output stages, the feedback low-pass and the anti-alias input.
constexpr float kCornerMultiples[] = {1.0f, 0.85f, 0.7f, 1.2f};
constexpr float kBlockerHz = 38.0f;
// Noise and leakage grow with the time and reach full level here.
constexpr float kFullAgeS = 1.5f;
constexpr float kNoiseLevel = 0.002f;
constexpr float kLeakLevel = 0.001f;
constexpr float kMaxFeedback = 0.95f;
// The line's input stage clips softly at about this level.
constexpr float kDrive = 1.5f;

}  // namespace

// A time of 0.3 s clocks at 1024 / 0.3 = 3413 Hz; 0.18 of that is 614 Hz, so the corner is raised
// to 800 Hz. At 0.05 s the clock is 20480 Hz and the corner 3686 Hz.
BbdTiming bbd_timing(float time_s, float sample_rate) {
  const float clock = safe_clamp(kStages / time_s, kMinClockHz, kMaxPerRate * sample_rate);
  return {clock, safe_clamp(kCornerPerClock * clock, kMinCornerHz, kMaxCornerHz)};
}

DelayChannel::DelayChannel(DelayLine line, float sample_rate, float max_time_s, std::uint32_t noise_seed)
    : line_(line),
      sample_rate_(sample_rate),
      max_time_s_(max_time_s),
      blocker_pole_(std::exp(-kTwoPi<float> * kBlockerHz / sample_rate)),
      noise_state_(noise_seed) {}

void DelayChannel::clear() {
  line_.clear();
  loop_high_cut_ = loop_low_cut_ = 0.0f;
  blocker_input_ = blocker_output_ = 0.0f;
  input_state_ = output_state1_ = output_state2_ = feedback_state_ = 0.0f;
  clock_phase_ = 0.0f;
}

void DelayChannel::update_timing(float time_s) {
  // The rate is fixed at construction, so an unchanged time means unchanged coefficients and the
  // exponentials can be skipped.
  if (timing_known_ && time_s == last_time_s_) return;
  const BbdTiming timing = bbd_timing(time_s, sample_rate_);
  for (int k = 0; k < kCoefficientCount; ++k) {
    const float hz = safe_clamp(timing.corner_hz * kCornerMultiples[k], kMinFilterHz, kMaxPerRate * sample_rate_);
    coefficients_[k] = 1.0f - std::exp(-kTwoPi<float> * hz / sample_rate_);
  }
  timing_known_ = true;
  last_time_s_ = time_s;
  clock_hz_ = timing.clock_hz;
}

// Steps the generator once per sample; a xorshift state of 0 would stay 0 and give a constant.
float DelayChannel::noise(float age) {
  noise_state_ = xorshift32(noise_state_);
  return (unit_from_draw(noise_state_) * 2.0f - 1.0f) * kNoiseLevel * age;
}

float DelayChannel::clock_leak(float age) {
  // Accumulating phase, rather than computing it from elapsed time, keeps the sine continuous when
  // the clock changes.
  clock_phase_ += clock_hz_ / sample_rate_;
  while (clock_phase_ >= 1.0f) clock_phase_ -= 1.0f;
  return kLeakLevel * age * std::sin(kTwoPi<float> * clock_phase_);
}

float DelayChannel::process(float input, float time_s, float feedback, LoopFilterCoefficients loop) {
  // A NaN or infinite time falls back to the shortest delay, so no such value reaches the read
  // position or the cached timing.
  const float t = std::isfinite(time_s) ? safe_clamp(time_s, kMinTimeS, max_time_s_) : kMinTimeS;
  update_timing(t);
  // The write of this sample comes later, so this is the content t * rate samples back.
  const float echo = line_.read_cubic(t * sample_rate_ - 1.0f);
  const float age = safe_clamp(t / kFullAgeS, 0.0f, 1.0f);
  const float v = echo + noise(age) + clock_leak(age);

  output_state1_ = flush_non_normal(output_state1_ + coefficients_[kOutput1] * (v - output_state1_));
  output_state2_ = flush_non_normal(output_state2_ + coefficients_[kOutput2] * (output_state1_ - output_state2_));

  // The blocker feeds its own output back, so one non-finite value would never decay; both states
  // restart together.
  if (!std::isfinite(blocker_input_) || !std::isfinite(blocker_output_)) blocker_input_ = blocker_output_ = 0.0f;
  const float y = output_state2_ - blocker_input_ + blocker_pole_ * blocker_output_;
  blocker_input_ = output_state2_;
  blocker_output_ = y;

  feedback_state_ = flush_non_normal(feedback_state_ + coefficients_[kFeedback] * (y - feedback_state_));
  loop_high_cut_ = flush_non_normal(loop_high_cut_ + loop.high_cut * (feedback_state_ - loop_high_cut_));
  loop_low_cut_ = flush_non_normal(loop_low_cut_ + loop.low_cut * (loop_high_cut_ - loop_low_cut_));
  // Bounded to 0.95 either way so the loop gain stays below one; a negative value inverts the
  // repeats.
  const float h = safe_clamp(feedback, -kMaxFeedback, kMaxFeedback);

  input_state_ = flush_non_normal(input_state_ + coefficients_[kInput] * (input - input_state_));
  // Subtracting the low-cut low-pass from the high-cut one leaves the band between the two
  // cut-offs.
  const float drive = input_state_ + h * (loop_high_cut_ - loop_low_cut_);
  // Dividing by the drive keeps quiet signals at unity gain and caps the written value at 1 / 1.5
  // = 0.667; a drive of 1 writes about 0.603.
  line_.write(flush_non_normal(std::tanh(kDrive * drive) / kDrive));
  return y;
}

}  // namespace drevolt
