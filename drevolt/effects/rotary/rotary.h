#pragma once
#include <cstddef>
#include <cstdint>

#include "drevolt/cached_result.h"
#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/rotary/direction_tables.h"
#include "drevolt/effects/rotary/horn_voicing.h"
#include "drevolt/effects/rotary/rotary_crossover.h"
#include "drevolt/effects/rotary/rotor.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The rotating loudspeaker: the mono sum is split at 200 Hz and 800 Hz; the top band feeds a
// horn, the middle band a counter-rotating drum, and the bass reaches the two microphones
// unmoved. Built for one rate with a single allocation (main thread); reset and process_frame run
// on the audio thread and allocate nothing. The rotors keep turning through a reset. Move-only:
// the lines point into the object's own block.
class Rotary {
 public:
  explicit Rotary(float sample_rate);

  // Silences the lines and filters; rotor phases and speeds stay.
  void reset();

  // One stereo sample with the chain's rotary settings, mixed with the input.
  StereoFrame process_frame(const FxSettings& settings, float left, float right);

  // Rotation phases in turns, 0..1, for the editor's meters (read once per block).
  double horn_phase() const { return horn_.phase(); }
  double drum_phase() const { return drum_.phase(); }
  const Rotor& horn() const { return horn_; }
  const Rotor& drum() const { return drum_; }
  std::size_t line_cells() const { return low_line_.size(); }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, arena_, horn_, drum_, crossover_, horn_voicing_);
  }

 private:
  // The microphones' distance and places, and the horn and drum gains, need cos, sin and pow; they
  // are cached on the exact bits of the settings they come from, which rarely move.
  struct Placement {
    float distance_m = 0.0f;
    MicPosition left_mic;
  };
  struct BalanceGains {
    float horn = 1.0f;
    float drum = 1.0f;
  };
  static Placement place_microphones(float distance, float spread);
  static BalanceGains balance_gains_of(float balance);

  void build_lines(LineArena& arena);

  float sample_rate_;
  LineArena arena_;
  DelayLine low_line_;
  DirectionTables tables_;
  Rotor horn_;
  Rotor drum_;
  RotaryCrossover crossover_;
  HornVoicing horn_voicing_;
  CachedResult<&Rotary::place_microphones> placement_;
  CachedResult<&Rotary::balance_gains_of> balance_gains_;
};

}  // namespace drevolt
