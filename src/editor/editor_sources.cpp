/*
 * Carries window events to the editor's update in two steps: a filter picks the events it wants
 * and returns a value, or nullopt to drop the event, and a map function turns that value into an
 * EditorMessage. The subscription pairs the two and chooses the sources that fit the present
 * state. The wrap functions do the same conversion for messages coming from view elements.
 */
#include "src/editor/editor_sources.h"

#include <utility>
#include <variant>

#include "ambrisk/fx_rack/fx_rack_release.h"
#include "src/editor/key_filters.h"

namespace vornikel {

// The true is a mere token that map_audio_tick ignores. The event status is ignored too, so a tick
// counts even when a widget has handled it.
std::optional<bool> audio_tick_filter(const toolkit::Event& event, toolkit::EventStatus) {
  if (std::holds_alternative<toolkit::ChangeTick>(event)) return true;
  return std::nullopt;
}

std::optional<bool> resize_event_filter(const toolkit::Event& event, toolkit::EventStatus) {
  if (std::holds_alternative<toolkit::WindowResized>(event)) return true;
  return std::nullopt;
}

// AudioTick is not an alternative of EditorMessage itself, so it goes into a ShellMessage first;
// the other shell messages do the same.
EditorMessage map_audio_tick(bool) { return ShellMessage{AudioTick{}}; }
EditorMessage map_window_resized(bool) { return ShellMessage{WindowResized{}}; }
EditorMessage map_browser_key(BrowserKey key) {
  using namespace drevolt::browser_message;
  switch (key) {
    case BrowserKey::Keep:
      return wrap_browser_message(Keep{});
    case BrowserKey::StepDown:
      return wrap_browser_message(Step{true});
    case BrowserKey::StepUp:
      return wrap_browser_message(Step{false});
    // Cancel leaves the switch for the final return, which also gives a result for a value outside
    // the enumeration.
    case BrowserKey::Cancel:
      break;
  }
  return wrap_browser_message(Cancel{});
}
EditorMessage wrap_fx_rack_message(ambrisk::FxRackMessage message) { return message; }
EditorMessage wrap_mod_page_message(ambrisk::ModPageMessage message) { return message; }
EditorMessage map_computer_key(ComputerKey key) { return ShellMessage{key}; }
EditorMessage wrap_shell_message(ShellMessage message) { return message; }
EditorMessage wrap_browser_message(drevolt::PresetBrowserMessage message) { return message; }
EditorMessage search_input_message(std::string text) {
  return wrap_browser_message(drevolt::browser_message::SearchChanged{std::move(text)});
}
EditorMessage wrap_param_edit(ambrisk::ParamEdit edit) { return edit; }
EditorMessage select_page_message(EditorPage page) { return SelectPage{page}; }
EditorMessage keyboard_note_on_message(uint8_t note) { return ShellMessage{KeyboardNoteOn{note}}; }
EditorMessage keyboard_note_off_message(uint8_t note) { return ShellMessage{KeyboardNoteOff{note}}; }

toolkit::Subscription<EditorMessage> editor_subscription(bool browser_open, bool computer_keyboard,
                                                         std::optional<toolkit::TimePoint> timed_text_due) {
  using Sub = toolkit::Subscription<EditorMessage>;
  // Sources that do not apply become none(). The browser's key filter and its key list are
  // switched on together, and the deadline is dereferenced only when there is one.
  return Sub::batch({
      Sub::batch({
          Sub::events<bool>(audio_tick_filter, map_audio_tick),
          Sub::events<bool>(resize_event_filter, map_window_resized),
          browser_open ? Sub::batch({Sub::events<BrowserKey>(preset_browser_key_filter, map_browser_key),
                                     Sub::keys(kPresetBrowserKeys)})
                       : Sub::none(),
          computer_keyboard ? Sub::events<ComputerKey>(computer_key_filter, map_computer_key) : Sub::none(),
      }),
      ambrisk::fx_rack_release_source().map(wrap_fx_rack_message),
      timed_text_due ? Sub::timer_at(*timed_text_due, ShellMessage{TimedTextDue{}}) : Sub::none(),
  });
}

}  // namespace vornikel
