#pragma once
#include <xcb/xcb.h>

#include <bitset>
#include <vector>

#include "ambrisk/shell/held_buttons.h"
#include "ambrisk/shell/key_reader.h"
#include "ambrisk/shell/x_event_queue.h"
#include "toolkit/input/events.h"

namespace ambrisk {

// What the window must do after an input event besides delivering it.
enum class PointerGrab { Keep, Take, Release };

// Turns the window's X input events into toolkit events, in logical coordinates (device pixels /
// scale). Keeps what the events alone do not say: the keys held (a press of a held key is an
// auto-repeat), the buttons held (a drag keeps its cursor outside the window, and a grab taken
// away by the host releases them all), whether the pointer is inside.
class InputTranslator {
 public:
  InputTranslator(KeyReader& keys, XEventQueue& queue) : keys_(keys), queue_(queue) {}

  void set_scale(float scale) { scale_ = scale; }
  void set_window_size(uint32_t width, uint32_t height);
  // Appends the toolkit events for one X event; false when the event is not input.
  bool translate(const xcb_generic_event_t& event, std::vector<toolkit::Event>& out, PointerGrab& grab);
  // The pointer is gone with no release to come (the window was hidden, or someone else took the
  // grab): every held button counts as released, and the pointer as outside.
  void release_buttons(std::vector<toolkit::Event>& out);

 private:
  void key_pressed(const xcb_key_press_event_t& event, std::vector<toolkit::Event>& out);
  void key_released(const xcb_key_release_event_t& event, std::vector<toolkit::Event>& out);
  PointerGrab button_pressed(const xcb_button_press_event_t& event, std::vector<toolkit::Event>& out);
  PointerGrab button_released(const xcb_button_release_event_t& event, std::vector<toolkit::Event>& out);
  void moved(int16_t x, int16_t y, std::vector<toolkit::Event>& out);
  void entered(std::vector<toolkit::Event>& out);
  PointerGrab left(const xcb_leave_notify_event_t& event, std::vector<toolkit::Event>& out);
  void modifiers_may_have_changed(std::vector<toolkit::Event>& out);
  bool release_is_server_repeat(const xcb_key_release_event_t& event);
  bool inside(int16_t x, int16_t y) const;

  KeyReader& keys_;
  XEventQueue& queue_;
  float scale_ = 1.0f;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::bitset<256> held_keys_;
  HeldButtons buttons_;
  bool pointer_inside_ = false;
  bool last_position_known_ = false;
  toolkit::Point last_position_;
  uint32_t modifiers_ = 0;
};

}  // namespace ambrisk
