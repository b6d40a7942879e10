#pragma once
#include <array>
#include <cstdint>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/delay/loop_filter.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The bucket-brigade clock for a delay time and the corner of the filters around the line.
struct BbdTiming {
  float clock_hz = 0.0f;
  float corner_hz = 0.0f;
};
// A delay of t seconds clocks 1024 stages at 1024 / t Hz (1000 Hz .. 0.45 * rate); the filters
// sit at 0.18 of the clock (800 .. 7500 Hz). Pure.
BbdTiming bbd_timing(float time_s, float sample_rate);

// One channel of the bucket-brigade delay: anti-alias filter, line, clock noise and leakage,
// two output low-passes, a 38 Hz DC blocker and a saturating, filtered feedback path. The line
// is a slice of its owner's block (see LineArena). Audio thread; allocates nothing.
class DelayChannel {
 public:
  DelayChannel() = default;
  // `line` holds the longest delay plus a few cells; `noise_seed` must not be 0.
  DelayChannel(DelayLine line, float sample_rate, float max_time_s, std::uint32_t noise_seed);

  // One sample: reads the echo `time_s` seconds back, writes this sample's input and feedback.
  float process(float input, float time_s, float feedback, LoopFilterCoefficients loop);
  // Silences the line and every filter; the noise generator, the coefficients and the clock stay.
  void clear();

  float clock_hz() const { return clock_hz_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, loop_high_cut_, loop_low_cut_, blocker_input_, blocker_output_, input_state_, output_state1_,
                 output_state2_, feedback_state_);
  }

 private:
  enum Coefficient { kOutput1, kOutput2, kFeedback, kInput, kCoefficientCount };

  void update_timing(float time_s);
  float noise(float age);
  float clock_leak(float age);

  DelayLine line_;
  float loop_high_cut_ = 0.0f;
  float loop_low_cut_ = 0.0f;
  float blocker_input_ = 0.0f;
  float blocker_output_ = 0.0f;
  std::array<float, kCoefficientCount> coefficients_{};
  float sample_rate_ = 0.0f;
  float max_time_s_ = 0.0f;
  float input_state_ = 0.0f;
  float output_state1_ = 0.0f;
  float output_state2_ = 0.0f;
  float feedback_state_ = 0.0f;
  float blocker_pole_ = 0.0f;
  std::uint32_t noise_state_ = 1;
  float clock_phase_ = 0.0f;
  bool timing_known_ = false;
  float last_time_s_ = 0.0f;
  float clock_hz_ = 0.0f;
};

}  // namespace drevolt
