#pragma once
// The editor's event sources: raw-event filters over every window event (with the status the
// widgets left it in), and the closures that wrap values into editor messages. The filters keep
// no state.
#include <optional>
#include <string>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "src/editor/editor_message.h"
#include "src/editor/key_filters.h"
#include "toolkit/input/events.h"
#include "toolkit/runtime/event_shell.h"
#include "toolkit/runtime/subscription.h"

namespace vornikel {

// The shell's change tick (a published audio block or a parameter change), and nothing else.
std::optional<bool> audio_tick_filter(const toolkit::Event& event, toolkit::EventStatus status);
// Every window resize, whatever the size.
std::optional<bool> resize_event_filter(const toolkit::Event& event, toolkit::EventStatus status);

EditorMessage map_audio_tick(bool);
EditorMessage map_window_resized(bool);
// Enter keeps, the arrows step, Escape goes back.
EditorMessage map_browser_key(BrowserKey key);
EditorMessage wrap_fx_rack_message(ambrisk::FxRackMessage message);
EditorMessage wrap_mod_page_message(ambrisk::ModPageMessage message);
EditorMessage map_computer_key(ComputerKey key);
EditorMessage wrap_shell_message(ShellMessage message);
EditorMessage wrap_browser_message(drevolt::PresetBrowserMessage message);
// Every edit of the browser's search field.
EditorMessage search_input_message(std::string text);
EditorMessage wrap_param_edit(ambrisk::ParamEdit edit);
EditorMessage select_page_message(EditorPage page);
EditorMessage keyboard_note_on_message(uint8_t note);
EditorMessage keyboard_note_off_message(uint8_t note);

// The editor's sources, in order: the shell's (the tick, the resize, the browser's keys while the
// browser is open, the computer keyboard's keys while the editor has one), then the FX rack's
// left-button release, present at all times; and a timer at the nearest timed text's deadline.
toolkit::Subscription<EditorMessage> editor_subscription(bool browser_open, bool computer_keyboard,
                                                         std::optional<toolkit::TimePoint> timed_text_due);

}  // namespace vornikel
