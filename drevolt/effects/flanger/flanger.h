#pragma once
#include <array>
#include <cstddef>
#include <optional>

#include "drevolt/effects/chorus/one_pole_coefficient.h"
#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The chain's flanger: one modulated cubic read per channel from a 30 ms line with feedback,
// the right LFO offset from the left by the phase setting, and a low-pass damping in the
// feedback path only (the direct wet read stays undamped). Line values are held within
// -kFeedbackLimit..kFeedbackLimit, which bounds runaway feedback. The rate arrives in Hz, already
// replaced by the tempo-synced rate where sync is on. Built for one rate with a single
// allocation (main thread); reset and process on the audio thread allocate nothing. Move-only:
// the lines point into the object's own block.
class Flanger {
 public:
  static constexpr float kFeedbackLimit = 32.0f;

  explicit Flanger(float sample_rate);

  void reset();
  StereoFrame process(const FxSettings& settings, StereoFrame in);

  std::size_t line_cells() const { return lines_[0].size(); }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, arena_);
    visit(std::span<const float>(damping_state_));
  }

 private:
  // Channel c after its read `y`: damping, feedback write and output. `damping` is the feedback
  // low-pass coefficient, none while the damping is off.
  float channel(std::size_t c, float x, float y, const FxSettings& s, std::optional<float> damping);

  float sample_rate_;
  LineArena arena_;
  std::array<DelayLine, 2> lines_;
  double lfo_phase_ = 0.0;  // turns
  OnePoleCoefficient damping_coefficient_;
  std::array<float, 2> damping_state_{};
};

}  // namespace drevolt
