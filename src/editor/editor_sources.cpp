#include "src/editor/editor_sources.h"

#include <variant>

#include "src/editor/key_filters.h"

namespace vornikel {

std::optional<bool> audio_tick_filter(const toolkit::Event& event, toolkit::EventStatus) {
  if (std::holds_alternative<toolkit::ChangeTick>(event)) return true;
  return std::nullopt;
}

std::optional<bool> resize_event_filter(const toolkit::Event& event, toolkit::EventStatus) {
  if (std::holds_alternative<toolkit::WindowResized>(event)) return true;
  return std::nullopt;
}

std::optional<bool> left_release_filter(const toolkit::Event& event, toolkit::EventStatus) {
  const auto* released = std::get_if<toolkit::MouseReleased>(&event);
  if (released != nullptr && released->button == toolkit::MouseButton::Left) return true;
  return std::nullopt;
}

EditorMessage map_audio_tick(bool) { return ShellMessage{AudioTick{}}; }
EditorMessage map_window_resized(bool) { return ShellMessage{WindowResized{}}; }
EditorMessage map_left_release(bool) { return ShellMessage{LeftButtonReleased{}}; }
EditorMessage map_computer_key(ComputerKey key) { return ShellMessage{key}; }
EditorMessage wrap_shell_message(ShellMessage message) { return message; }
EditorMessage wrap_param_edit(ambrisk::ParamEdit edit) { return edit; }
EditorMessage select_page_message(EditorPage page) { return SelectPage{page}; }
EditorMessage keyboard_note_on_message(uint8_t note) { return ShellMessage{KeyboardNoteOn{note}}; }
EditorMessage keyboard_note_off_message(uint8_t note) { return ShellMessage{KeyboardNoteOff{note}}; }

toolkit::Subscription<EditorMessage> editor_subscription(bool computer_keyboard) {
  using Sub = toolkit::Subscription<EditorMessage>;
  return Sub::batch({
      Sub::events<bool>(audio_tick_filter, map_audio_tick),
      Sub::events<bool>(resize_event_filter, map_window_resized),
      computer_keyboard ? Sub::events<ComputerKey>(computer_key_filter, map_computer_key) : Sub::none(),
      Sub::events<bool>(left_release_filter, map_left_release),
  });
}

}  // namespace vornikel
