#include "toolkit/paint/frame_damage.h"

#include <algorithm>

namespace toolkit {
namespace {

void add_reaches(const PlacedFrame& frame, std::size_t first, std::size_t end, Damage& damage) {
  for (std::size_t i = first; i < end; ++i) {
    if (!frame.reaches[i].empty()) damage.rects.push_back(frame.reaches[i]);
  }
}

}  // namespace

// A pixel outside every reach between the shared beginning and end sees the same calls on both
// sides, with the same clips: a clip that differs is itself a call between them, and it reaches
// every pixel it let through or now lets through.
Damage frame_damage(const PlacedFrame* on_screen, const PlacedFrame& next) {
  if (on_screen == nullptr || on_screen->scale != next.scale || on_screen->window != next.window ||
      !on_screen->clips_balanced || !next.clips_balanced) {
    return Damage::whole(next.window);
  }
  const std::vector<RecordingPainter::Call>& before = on_screen->calls;
  const std::vector<RecordingPainter::Call>& after = next.calls;
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  Damage damage;
  add_reaches(*on_screen, head, before.size() - tail, damage);
  add_reaches(next, head, after.size() - tail, damage);
  return damage;
}

}  // namespace toolkit
