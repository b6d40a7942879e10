#pragma once
#include <array>
#include <cstddef>

#include "drevolt/effects/delay/delay_channel.h"
#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/delay/loop_filter.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The stereo echo of the effect chain: feedback through a loop filter, in four modes. Digital,
// Ping-Pong and Tape share one pair of lines and fade into each other by weights; the
// bucket-brigade mode is a model of its own, crossfaded in 20 ms. A model that starts running
// again starts from silence, so it never replays echoes that stopped earlier. Built for one rate
// with a single allocation (main thread); reset and process_frame run on the audio thread and
// allocate nothing. Move-only: the lines point into the object's own block.
class Delay {
 public:
  Delay(float sample_rate, float max_time_s);

  // Silences both models and restarts the wow and flutter; the next sample takes its time and
  // mode at once. The current time, the mode weights and the loop coefficients stay.
  void reset();

  // One stereo sample. The time arrives in seconds (already tempo-synced where sync is on); it
  // glides at 0.5 s per second, and the echo lags the input by exactly time * rate samples.
  StereoFrame process_frame(const FxSettings& settings, float left, float right);

  float current_time_s() const { return current_time_s_; }
  float tape_weight() const { return tape_weight_; }
  float ping_pong_weight() const { return ping_pong_weight_; }
  float bbd_weight() const { return bbd_weight_; }
  bool shared_lines_active() const { return shared_lines_active_; }
  LoopFilterCoefficients loop_coefficients() const { return loop_; }
  std::size_t shared_line_cells() const { return left_line_.size(); }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, arena_, left_channel_, right_channel_);
    visit_values(visit, left_loop_.high_cut, left_loop_.low_cut, right_loop_.high_cut, right_loop_.low_cut);
  }

 private:
  // What the glide, the tape phases and the mode fades move by each sample, fixed by the rate.
  struct RateSteps {
    float glide_s;
    float wow;
    float flutter;
    float bbd_fade;
    float tape_fade;
    float ping_pong_fade;
  };
  static RateSteps rate_steps(float sample_rate);

  // Loop filter states per shared line.
  struct LoopState {
    float high_cut = 0.0f;
    float low_cut = 0.0f;
  };

  void build_lines(LineArena& arena);
  void snap(float target_s, DelayMode mode);
  void update_loop(float low_cut_hz, float high_cut_hz);
  void move_mode_weights(DelayMode mode);
  StereoFrame tape_offsets_s();
  StereoFrame run_shared_lines(float left, float right, float feedback);
  // The loop filter, the tape saturation and the flush between a channel's mix and its line.
  float line_input(LoopState& state, float x) const;

  LineArena arena_;
  DelayLine left_line_;
  DelayLine right_line_;
  DelayChannel left_channel_;
  DelayChannel right_channel_;
  LoopState left_loop_;
  LoopState right_loop_;
  bool loop_cutoffs_known_ = false;
  float last_low_cut_hz_ = 0.0f;
  float last_high_cut_hz_ = 0.0f;
  LoopFilterCoefficients loop_;
  float sample_rate_;
  float max_time_s_;
  RateSteps steps_;
  float current_time_s_ = 0.3f;
  float tape_weight_ = 0.0f;
  float ping_pong_weight_ = 0.0f;
  float bbd_weight_ = 0.0f;
  // The weights kept their bits moving towards this mode, so they would keep them again.
  bool weights_settled_ = false;
  DelayMode settled_mode_ = DelayMode::Digital;
  float wow_phase_ = 0.0f;
  float flutter_phase_ = 0.0f;
  bool shared_lines_active_ = true;
  bool bbd_active_ = true;
  bool snap_pending_ = true;
  DelayMode last_non_bbd_mode_ = DelayMode::Digital;
};

}  // namespace drevolt
