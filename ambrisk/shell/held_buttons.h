#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/input/events.h"

namespace ambrisk {

// The toolkit's button for an X pointer button; none for the wheel (4 to 7).
std::optional<toolkit::MouseButton> mouse_button_of_x(uint8_t x_button);

// The mouse buttons held in the window. The shell grabs the pointer when the first goes down and
// lets go when the last comes up, so a drag that leaves the window keeps its moves and its release.
class HeldButtons {
 public:
  // True when this press is the first button held: the moment to grab.
  bool press(toolkit::MouseButton button);
  // True when this release leaves no button held: the moment to let go. A release of a button not
  // held (a grab already lost) changes nothing and returns false.
  bool release(toolkit::MouseButton button);
  bool held(toolkit::MouseButton button) const;
  bool any() const { return bits_ != 0; }
  // Every held button, which then counts as released: the host took the grab away.
  std::vector<toolkit::MouseButton> release_all();

 private:
  static uint32_t bit(toolkit::MouseButton button) { return 1u << static_cast<uint32_t>(button); }
  uint32_t bits_ = 0;
};

}  // namespace ambrisk
