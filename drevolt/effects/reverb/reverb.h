#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/reverb/hall_network.h"
#include "drevolt/effects/reverb/plate_network.h"
#include "drevolt/effects/reverb/room_network.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"
#include "drevolt/vector_path.h"

namespace drevolt {

// The targets the reverb's wet path glides to: size and damping 0..1, width 0..1.
struct ReverbSettings {
  ReverbType type = ReverbType::Room;
  float size = 0.5f;
  float damping = 0.5f;
  float width = 1.0f;
};

// Three reverberators (room, hall, plate) behind a stereo pre-delay; the selected type gets the
// input, a previous one keeps ringing while its input fades out over 20 ms, and an unselected one
// that has fallen silent sleeps until it is selected again. Built for one rate with a single
// allocation (main thread); every other call runs on the thread that owns the object and
// allocates nothing. The effect chain owns one; the editor's reverb display builds its own.
// Move-only: the delay lines point into the object's own block.
class Reverb {
 public:
  explicit Reverb(float sample_rate);

  // Clears every network and both pre-delay lines; the next sample snaps to its settings.
  void reset();
  // Pre-delay target in seconds (0..0.25); a non-finite value is ignored.
  void set_predelay(float seconds);
  // The networks' vector path: the fastest the processor runs unless set. `path` where the
  // processor runs it, else SSE2; every path renders the same bits.
  void set_vector_path(VectorPath path) {
    room_.set_vector_path(path);
    hall_.set_vector_path(path);
  }
  VectorPath vector_path() const { return room_.vector_path; }

  // One stereo sample of the wet path.
  StereoFrame process(const ReverbSettings& settings, float left, float right);
  // The chain's reverb slot: the wet path with the chain's settings, then the dry/wet mix.
  StereoFrame process_frame(const FxSettings& settings, float left, float right);

  // Recomputes one network's loop settings and output gain from the smoothed size and damp.
  void update_decay(ReverbType type);
  void clear_room() { room_.clear(); }
  void clear_hall() { hall_.clear(); }
  void clear_plate() { plate_.clear(); }

  const RoomNetwork& room() const { return room_; }
  const HallNetwork& hall() const { return hall_; }
  const PlateNetwork& plate() const { return plate_; }
  std::size_t predelay_cells() const { return left_predelay_.size(); }
  std::size_t target_predelay() const { return target_predelay_; }
  bool is_active(ReverbType type) const { return active_[index(type)]; }
  float smoothed_size() const { return size_; }
  float smoothed_damp() const { return damp_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, arena_);
    visit(std::span<const float>(room_.damping_states));
    visit(std::span<const float>(hall_.damping_states));
    for (const TankBranch* branch : {&plate_.left_branch, &plate_.right_branch}) {
      visit_values(visit, branch->damping_state, branch->output_tap);
    }
  }

 private:
  static constexpr std::size_t kTypes = 3;
  static std::size_t index(ReverbType type) { return static_cast<std::size_t>(type); }

  void build_lines(LineArena& arena);
  void snap(ReverbType selected, float size, float damp);
  void move_type_weights(ReverbType selected);
  void wake(ReverbType selected);
  void refresh_decay();
  StereoFrame predelayed(float left, float right);
  StereoFrame run_network(ReverbType type, float left, float right);
  void update_idle(ReverbType type, ReverbType selected, StereoFrame out);

  float sample_rate_;
  LineArena arena_;
  RoomNetwork room_;
  HallNetwork hall_;
  PlateNetwork plate_;
  DelayLine left_predelay_;
  DelayLine right_predelay_;
  std::size_t target_predelay_ = 0;
  std::size_t previous_predelay_ = 0;
  std::size_t current_predelay_ = 0;
  float last_size_ = 0.5f;
  float last_damp_ = 0.5f;
  std::array<float, kTypes> type_weights_{};
  // The weights kept their bits moving towards this type, so they would keep them again.
  bool weights_settled_ = false;
  ReverbType settled_type_ = ReverbType::Room;
  std::array<std::uint32_t, kTypes> idle_counters_{};
  float predelay_crossfade_ = 1.0f;
  float size_ = 0.5f;
  float damp_ = 0.5f;
  float smoothing_coefficient_;
  std::uint32_t refresh_counter_ = 0;
  float type_step_;
  float predelay_step_;
  std::uint32_t idle_limit_;
  std::array<bool, kTypes> active_ = {true, true, true};
  bool snap_pending_ = true;
};

}  // namespace drevolt
