/*
 * Turns pointer events into note releases and presses. keyboard_event finds the key under the
 * pointer with key_at, and one of three rules updates the state and fills in the response. Mouse
 * and finger share the single pressed note, so either can end a note the other began.
 */
#include "ambrisk/widgets/keyboard/keyboard_input.h"

#include <type_traits>
#include <variant>

namespace ambrisk {

namespace {

std::optional<std::uint8_t> key_under(const KeyboardGeometry& geometry, const std::optional<toolkit::Point>& point) {
  if (!point) return std::nullopt;
  return key_at(geometry, point->x, point->y);
}

KeyboardResponse slide_and_hover(KeyboardState& state, std::optional<std::uint8_t> key) {
  KeyboardResponse response;
  // An empty key differs from any note, so leaving the keys counts as a change. Moving from 60 to
  // 62 releases 60 and presses 62; moving off releases 60 and clears pressed, so coming back
  // sounds nothing until a new press.
  if (state.pressed && key != state.pressed_note) {
    response.release = state.pressed_note;
    state.pressed = key.has_value();
    state.pressed_note = key.value_or(0);
    response.press = key;
  }
  // hovered_note keeps its old value after the pointer leaves, so it means something only while
  // hovered is set.
  if (key && (!state.hovered || state.hovered_note != *key)) {
    state.hovered = true;
    state.hovered_note = *key;
    response.redraw = true;
  } else if (!key && state.hovered) {
    state.hovered = false;
    response.redraw = true;
  }
  return response;
}

KeyboardResponse press(KeyboardState& state, std::optional<std::uint8_t> key) {
  KeyboardResponse response;
  // A press that misses the keys changes nothing, and a note already held stays held.
  if (!key) return response;
  // A second pointer pressing while a key is held lets the held note go first, so no note is left
  // sounding without its release.
  if (state.pressed) response.release = state.pressed_note;
  state.pressed = true;
  // Pressing the key that is already held puts the same note in release and press, so it is ended
  // and started again.
  state.pressed_note = *key;
  response.press = key;
  response.capture = true;
  return response;
}

KeyboardResponse release(KeyboardState& state) {
  KeyboardResponse response;
  // After a slide off the keys the note has already been released, so the later button or finger
  // release returns an empty response.
  if (!state.pressed) return response;
  state.pressed = false;
  response.release = state.pressed_note;
  response.capture = true;
  return response;
}

}  // namespace

KeyboardResponse keyboard_event(KeyboardState& state, const KeyboardGeometry& geometry, const toolkit::Event& event,
                                const toolkit::Cursor& cursor) {
  using namespace toolkit;
  return std::visit(
      [&](const auto& e) -> KeyboardResponse {
        using E = std::decay_t<decltype(e)>;
        // The branches must be if constexpr: members such as button exist only on some event
        // types, and a branch for another type is discarded instead of compiled.
        if constexpr (std::is_same_v<E, MouseMoved>) {
          return slide_and_hover(state, key_under(geometry, cursor.position));
        } else if constexpr (std::is_same_v<E, MousePressed>) {
          if (e.button != MouseButton::Left) return {};
          return press(state, key_under(geometry, cursor.position));
        } else if constexpr (std::is_same_v<E, FingerPressed>) {
          return press(state, key_under(geometry, e.position));
        } else if constexpr (std::is_same_v<E, MouseReleased>) {
          if (e.button != MouseButton::Left) return {};
          return release(state);
        } else if constexpr (std::is_same_v<E, FingerLifted> || std::is_same_v<E, FingerLost>) {
          return release(state);
        } else {
          return {};
        }
      },
      event);
}

}  // namespace ambrisk
