#include "toolkit/paint/frame_damage.h"

#include <cstddef>

namespace toolkit {
namespace {

// How many calls in a row must agree before two frames are taken to run in step again: one equal
// call alone (a separator line, a dot) is too common a sight to resynchronise on.
constexpr std::size_t kStepRun = 4;
// How far apart the two frames are searched for a place where they run in step again, in calls,
// beyond the calls that took each other's place one for one.
constexpr std::size_t kNearShift = 32;
constexpr std::size_t kFarShift = 160;

// Walks the two frames' calls between what both begin and end with, pairing equal calls in order.
class CallMatch {
 public:
  CallMatch(const PlacedFrame& before, const PlacedFrame& after, std::size_t head, std::size_t tail)
      : before_(before), after_(after), end_before_(before.calls.size() - tail), end_after_(after.calls.size() - tail) {
    i_ = j_ = head;
  }

  // Every call of either frame that has no equal in the other, in order, as damage.
  void add_unmatched(Damage& damage) {
    while (i_ < end_before_ || j_ < end_after_) {
      if (i_ < end_before_ && j_ < end_after_ && same(i_, j_)) {
        ++i_;
        ++j_;
        continue;
      }
      std::size_t skip_before = end_before_ - i_;
      std::size_t skip_after = end_after_ - j_;
      find_step(skip_before, skip_after);
      add_reaches(before_, i_, i_ + skip_before, damage);
      add_reaches(after_, j_, j_ + skip_after, damage);
      i_ += skip_before;
      j_ += skip_after;
    }
  }

 private:
  // An equal call under the same clips paints the same pixels.
  bool same(std::size_t i, std::size_t j) const {
    return before_.clips[i] == after_.clips[j] && before_.calls[i] == after_.calls[j];
  }
  // From (i, j) on, both frames run in step for kStepRun calls, or to where both end together.
  bool in_step(std::size_t i, std::size_t j) const {
    for (std::size_t n = 0; n < kStepRun; ++n, ++i, ++j) {
      if (i == end_before_ || j == end_after_) return i == end_before_ && j == end_after_;
      if (!same(i, j)) return false;
    }
    return true;
  }
  bool in_range(std::size_t skip_before, std::size_t skip_after) const {
    return i_ + skip_before <= end_before_ && j_ + skip_after <= end_after_;
  }
  bool try_step(std::size_t skip_before, std::size_t skip_after, std::size_t& found_before, std::size_t& found_after) {
    if (!in_range(skip_before, skip_after) || !in_step(i_ + skip_before, j_ + skip_after)) return false;
    found_before = skip_before;
    found_after = skip_after;
    return true;
  }
  // Calls skipped on either side, the fewest in all first, within `shift`.
  bool find_near(std::size_t from, std::size_t shift, std::size_t& skip_before, std::size_t& skip_after) {
    for (std::size_t d = from; d <= shift; ++d) {
      for (std::size_t a = 0; a <= d; ++a) {
        if (try_step(a, d - a, skip_before, skip_after)) return true;
      }
    }
    return false;
  }
  // How many calls of each frame to skip before both run in step again: a few added or gone near
  // here, else as many replaced one for one (a trace of the same length), else more added or gone
  // farther on; when none holds, all that is left.
  void find_step(std::size_t& skip_before, std::size_t& skip_after) {
    if (find_near(1, kNearShift, skip_before, skip_after)) return;
    for (std::size_t t = kNearShift / 2 + 1; in_range(t, t); ++t) {
      if (try_step(t, t, skip_before, skip_after)) return;
    }
    find_near(kNearShift + 1, kFarShift, skip_before, skip_after);
  }

  // A clip's push and pop reach nothing: what they change, the clips of the calls after them, leaves
  // those calls unpaired.
  static void add_reaches(const PlacedFrame& frame, std::size_t first, std::size_t end, Damage& damage) {
    for (std::size_t i = first; i < end; ++i) {
      if (!frame.reaches[i].empty()) damage.rects.push_back(frame.reaches[i]);
    }
  }

  const PlacedFrame& before_;
  const PlacedFrame& after_;
  std::size_t end_before_;
  std::size_t end_after_;
  std::size_t i_ = 0;
  std::size_t j_ = 0;
};

}  // namespace

// The calls of both frames are paired in order, each with an equal one under the same clips; a pixel
// outside the reach of every call left unpaired sees the same calls, in the same order and under the
// same clips, on both sides.
Damage frame_damage(const PlacedFrame* on_screen, const PlacedFrame& next) {
  return frame_damage(on_screen, next, on_screen != nullptr ? alike_ends(*on_screen, next) : AlikeEnds{});
}

Damage frame_damage(const PlacedFrame* on_screen, const PlacedFrame& next, AlikeEnds alike) {
  if (on_screen == nullptr || on_screen->scale != next.scale || on_screen->window != next.window) {
    return Damage::whole(next.window);
  }
  Damage damage;
  CallMatch(*on_screen, next, alike.head, alike.tail).add_unmatched(damage);
  return damage;
}

}  // namespace toolkit
