#pragma once
// The editor's messages: what its view elements and event sources produce, and update consumes.
#include <cstdint>
#include <variant>

#include "ambrisk/fx_rack/fx_rack_message.h"
#include "ambrisk/modulation/mod_page_state.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "drevolt/presets/preset_browser_message.h"

namespace vornikel {

// Window-wide messages of the editor shell.
struct AudioTick {
  friend bool operator==(const AudioTick&, const AudioTick&) = default;
};
// The nearest deadline of a timed text has passed: the status may go, the notice is hidden.
struct TimedTextDue {
  friend bool operator==(const TimedTextDue&, const TimedTextDue&) = default;
};
struct WindowResized {
  friend bool operator==(const WindowResized&, const WindowResized&) = default;
};
struct KeyboardNoteOn {
  uint8_t note;
  friend bool operator==(const KeyboardNoteOn&, const KeyboardNoteOn&) = default;
};
struct KeyboardNoteOff {
  uint8_t note;
  friend bool operator==(const KeyboardNoteOff&, const KeyboardNoteOff&) = default;
};
// A note key of the computer keyboard went down or up, or the window lost the keyboard focus and
// will not see the releases of the keys still held.
struct ComputerKey {
  enum Kind : uint8_t { Press = 0, Release = 1, ReleaseAll = 2 };
  Kind kind;
  char character;  // 0 for ReleaseAll
  friend bool operator==(const ComputerKey&, const ComputerKey&) = default;
};
using ShellMessage = std::variant<AudioTick, TimedTextDue, WindowResized, KeyboardNoteOn, KeyboardNoteOff, ComputerKey>;

// Page index: 0 the organ page, any other value the FX page.
using EditorPage = uint64_t;
inline constexpr EditorPage kOrganPage = 0;
inline constexpr EditorPage kFxPage = 1;

struct SelectPage {
  EditorPage page;
  friend bool operator==(const SelectPage&, const SelectPage&) = default;
};
struct CopyPreset {
  friend bool operator==(const CopyPreset&, const CopyPreset&) = default;
};
struct PastePreset {
  friend bool operator==(const PastePreset&, const PastePreset&) = default;
};
struct SetModel {
  uint8_t model;  // 0 Continental, 1 Compact
  friend bool operator==(const SetModel&, const SetModel&) = default;
};

// The preset browser's messages (from the header's selector, the browser panel and the browser
// keys) sit beside the shell's rather than inside them: the shell's stay trivially copyable, and
// GCC's sanitizer builds warn of uninitialized storage when a variant holding a string is moved
// through a variant inside another. The FX rack's messages include its Drop, sent at every
// left-button release after the widgets had their say: the gestures still open then belong to
// controls that vanished mid-drag.
using EditorMessage = std::variant<ShellMessage, ambrisk::ParamEdit, SelectPage, CopyPreset, PastePreset, SetModel,
                                   drevolt::PresetBrowserMessage, ambrisk::FxRackMessage, ambrisk::ModPageMessage>;

}  // namespace vornikel
