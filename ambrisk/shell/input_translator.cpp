/*
 * Turns one X event at a time into toolkit events appended to the caller's vector, and tells
 * through `grab` whether the pointer grab must change. The key reader is offered each event first;
 * what it does not take goes by type to a handler. The handlers share the held keys and buttons,
 * the last position and whether the pointer is inside. Scale and window size must be set before
 * pointer events arrive, because positions and the inside test rest on them.
 */
#include "ambrisk/shell/input_translator.h"

#include "ambrisk/shell/key_translation.h"

namespace ambrisk {
namespace {

// X key codes are the Linux evdev codes plus 8.
constexpr uint32_t evdev_offset = 8;

// Whether a press types its text: control characters (Enter, Backspace, Escape, Tab, Delete) do not.
bool types_text(const std::string& text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented text
  // would count as control characters.
  return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text != "\x7f";
}

toolkit::LogicalKey logical_key(const KeyReading& reading) {
  // A named key wins over the character, so a key that has both is reported by its name.
  const toolkit::NamedKey named = named_key_of(reading.keysym);
  if (named != toolkit::NamedKey::None) return toolkit::LogicalKey::of(named);
  return toolkit::LogicalKey::of(reading.character);
}

// Wheel buttons: 4 up, 5 down, 6 left, 7 right, one line per notch.
std::optional<toolkit::ScrollDelta> wheel_delta(uint8_t x_button) {
  using Unit = toolkit::ScrollDelta::Unit;
  switch (x_button) {
    case 4: return toolkit::ScrollDelta{Unit::Lines, 0.0f, 1.0f};
    case 5: return toolkit::ScrollDelta{Unit::Lines, 0.0f, -1.0f};
    case 6: return toolkit::ScrollDelta{Unit::Lines, -1.0f, 0.0f};
    case 7: return toolkit::ScrollDelta{Unit::Lines, 1.0f, 0.0f};
    default: return std::nullopt;
  }
}

}  // namespace

void InputTranslator::set_window_size(uint32_t width, uint32_t height) {
  width_ = width;
  height_ = height;
}

bool InputTranslator::translate(const xcb_generic_event_t& event, std::vector<toolkit::Event>& out,
                                PointerGrab& grab) {
  // Reset for each event, so a caller that reuses the variable does not act twice on an earlier
  // Take or Release.
  grab = PointerGrab::Keep;
  // XKB events carry a code the server assigns at run time, so they cannot be a case of the switch
  // below.
  if (keys_.take_xkb_event(event)) {
    modifiers_may_have_changed(out);
    return true;
  }
  // The top bit marks events sent by another client with SendEvent; masked off, they are handled
  // like the server's own.
  switch (event.response_type & 0x7f) {
    case XCB_KEY_PRESS: key_pressed(reinterpret_cast<const xcb_key_press_event_t&>(event), out); return true;
    case XCB_KEY_RELEASE: key_released(reinterpret_cast<const xcb_key_release_event_t&>(event), out); return true;
    case XCB_BUTTON_PRESS:
      grab = button_pressed(reinterpret_cast<const xcb_button_press_event_t&>(event), out);
      return true;
    case XCB_BUTTON_RELEASE:
      grab = button_released(reinterpret_cast<const xcb_button_release_event_t&>(event), out);
      return true;
    case XCB_MOTION_NOTIFY: {
      const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
      moved(motion.event_x, motion.event_y, out);
      return true;
    }
    case XCB_ENTER_NOTIFY: {
      const auto& enter = reinterpret_cast<const xcb_enter_notify_event_t&>(event);
      // Entered goes first, so the receiver learns the pointer is inside before it gets a
      // position.
      entered(out);
      moved(enter.event_x, enter.event_y, out);
      return true;
    }
    case XCB_LEAVE_NOTIFY: grab = left(reinterpret_cast<const xcb_leave_notify_event_t&>(event), out); return true;
    case XCB_FOCUS_OUT: {
      const auto& focus = reinterpret_cast<const xcb_focus_out_event_t&>(event);
      // Focus moving to the pointer's window or within ours is not a loss.
      if (focus.detail != XCB_NOTIFY_DETAIL_INFERIOR && focus.detail != XCB_NOTIFY_DETAIL_POINTER) {
        out.emplace_back(toolkit::WindowUnfocused{});
      }
      return true;
    }
    case XCB_FOCUS_IN: return true;
    default: return false;
  }
}

void InputTranslator::key_pressed(const xcb_key_press_event_t& event, std::vector<toolkit::Event>& out) {
  const KeyReading reading = keys_.read(event.detail);
  toolkit::KeyPressed press;
  press.key = logical_key(reading);
  // X key codes start at 8, so this does not wrap: code 38 gives evdev 30.
  press.physical = physical_key_of_evdev(event.detail - evdev_offset);
  press.modifiers = toolkit::Modifiers{keys_.modifiers()};
  // Read before the key is marked held below; the other way round, every press would count as a
  // repeat.
  press.repeat = held_keys_.test(event.detail);
  if (types_text(reading.text)) press.text = reading.text;
  held_keys_.set(event.detail);
  out.emplace_back(std::move(press));
}

void InputTranslator::key_released(const xcb_key_release_event_t& event, std::vector<toolkit::Event>& out) {
  // A server without detectable auto-repeat sends a release and a press at the same instant for
  // every repeat: the key stays held, and the press that follows counts as a repeat.
  if (release_is_server_repeat(event)) return;
  held_keys_.reset(event.detail);
  out.emplace_back(toolkit::KeyReleased{physical_key_of_evdev(event.detail - evdev_offset),
                                        toolkit::Modifiers{keys_.modifiers()}});
}

bool InputTranslator::release_is_server_repeat(const xcb_key_release_event_t& event) {
  if (keys_.detectable_repeat()) return false;
  const xcb_generic_event_t* next = queue_.peek();
  if (next == nullptr || (next->response_type & 0x7f) != XCB_KEY_PRESS) return false;
  const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(*next);
  // Key and time must both match: another key pressed at the same instant, or the same key pressed
  // later, leaves this a real release.
  return press.detail == event.detail && press.time == event.time;
}

PointerGrab InputTranslator::button_pressed(const xcb_button_press_event_t& event, std::vector<toolkit::Event>& out) {
  // The position goes out before the button or wheel event, so that event applies where the
  // pointer is now.
  moved(event.event_x, event.event_y, out);
  // X reports a wheel notch as a button press. It returns before buttons_ is touched, so scrolling
  // never takes the grab.
  if (const std::optional<toolkit::ScrollDelta> delta = wheel_delta(event.detail)) {
    out.emplace_back(toolkit::WheelScrolled{*delta});
    return PointerGrab::Keep;
  }
  // Always has a value here: 4 to 7, the only numbers without a button, returned above as wheel
  // notches.
  const toolkit::MouseButton button = *mouse_button_of_x(event.detail);
  const bool first = buttons_.press(button);
  out.emplace_back(toolkit::MousePressed{button});
  return first ? PointerGrab::Take : PointerGrab::Keep;
}

PointerGrab InputTranslator::button_released(const xcb_button_release_event_t& event,
                                             std::vector<toolkit::Event>& out) {
  const std::optional<toolkit::MouseButton> button = mouse_button_of_x(event.detail);
  // Drops the releases that follow wheel notches, and those of buttons release_buttons has already
  // reported as released.
  if (!button || !buttons_.held(*button)) return PointerGrab::Keep;
  moved(event.event_x, event.event_y, out);
  const bool last = buttons_.release(*button);
  out.emplace_back(toolkit::MouseReleased{*button});
  if (!last) return PointerGrab::Keep;
  // The drag ended outside: only now does the pointer count as gone.
  if (!inside(event.event_x, event.event_y) && pointer_inside_) {
    pointer_inside_ = false;
    out.emplace_back(toolkit::MouseLeft{});
  }
  return PointerGrab::Release;
}

void InputTranslator::moved(int16_t x, int16_t y, std::vector<toolkit::Event>& out) {
  const toolkit::Point position{static_cast<float>(x) / scale_, static_cast<float>(y) / scale_};
  // Button and crossing events repeat the position of the last motion, so an unchanged one is
  // dropped. The flag lets the first position through even if it equals the initial
  // last_position_.
  if (last_position_known_ && position == last_position_) return;
  last_position_known_ = true;
  last_position_ = position;
  out.emplace_back(toolkit::MouseMoved{position});
}

void InputTranslator::entered(std::vector<toolkit::Event>& out) {
  if (pointer_inside_) return;
  pointer_inside_ = true;
  out.emplace_back(toolkit::MouseEntered{});
}

PointerGrab InputTranslator::left(const xcb_leave_notify_event_t& event, std::vector<toolkit::Event>& out) {
  if (buttons_.any()) {
    // A grab by someone else while a button is held took the pointer away: no release will come,
    // so every held button counts as released here.
    if (event.mode == XCB_NOTIFY_MODE_GRAB) {
      release_buttons(out);
      return PointerGrab::Release;
    }
    // Our own drag: the cursor stays known outside the window until the release.
    moved(event.event_x, event.event_y, out);
    // pointer_inside_ stays true although the pointer is outside; button_released sends the
    // MouseLeft when the last button comes up.
    return PointerGrab::Keep;
  }
  // The end of a grab also produces a leave event. With the pointer still over the window, it has
  // not really left.
  if (event.mode == XCB_NOTIFY_MODE_UNGRAB && inside(event.event_x, event.event_y)) return PointerGrab::Keep;
  if (pointer_inside_) {
    pointer_inside_ = false;
    out.emplace_back(toolkit::MouseLeft{});
  }
  return PointerGrab::Keep;
}

void InputTranslator::release_buttons(std::vector<toolkit::Event>& out) {
  // Releases go out before MouseLeft, so a drag ends before the pointer is gone. The buttons are
  // no longer held, so a late X release is ignored.
  for (toolkit::MouseButton button : buttons_.release_all()) out.emplace_back(toolkit::MouseReleased{button});
  if (!pointer_inside_) return;
  pointer_inside_ = false;
  out.emplace_back(toolkit::MouseLeft{});
}

void InputTranslator::modifiers_may_have_changed(std::vector<toolkit::Event>& out) {
  const uint32_t now = keys_.modifiers();
  // XKB events need not change the modifiers; only a mask that differs from the last one reported
  // here is passed on.
  if (now == modifiers_) return;
  modifiers_ = now;
  out.emplace_back(toolkit::ModifiersChanged{toolkit::Modifiers{now}});
}

bool InputTranslator::inside(int16_t x, int16_t y) const {
  // The far edges are outside: in a window 800 wide, x 799 is inside and 800 is not. Until a size
  // is set, nothing is inside.
  return x >= 0 && y >= 0 && static_cast<uint32_t>(x) < width_ && static_cast<uint32_t>(y) < height_;
}

}  // namespace ambrisk
