#pragma once
// The key filters of the preset browser and of the computer keyboard, as pure functions of the
// event and its capture status. Their sources join the subscription with the browser and the
// computer keyboard.
#include <array>
#include <cstdint>
#include <optional>

#include "src/editor/editor_message.h"
#include "toolkit/input/events.h"
#include "toolkit/runtime/event_shell.h"

namespace vornikel {

enum class BrowserKey : uint8_t { Keep, StepDown, StepUp, Cancel };

// The named keys the preset browser's filter listens to: the editor takes them when a host offers them.
inline constexpr std::array<toolkit::NamedKey, 4> kPresetBrowserKeys = {
    toolkit::NamedKey::Enter, toolkit::NamedKey::ArrowDown, toolkit::NamedKey::ArrowUp, toolkit::NamedKey::Escape};

// A press of Enter not consumed by a widget (a focused search field wins), or of Arrow down, Arrow
// up or Escape whatever consumed it.
std::optional<BrowserKey> preset_browser_key_filter(const toolkit::Event& event, toolkit::EventStatus status);

// By physical key (a US layout's places): a first press not consumed, with neither Ctrl nor Alt
// held, of a note key; any release of a note key; a release-all when the window loses the focus.
std::optional<ComputerKey> computer_key_filter(const toolkit::Event& event, toolkit::EventStatus status);

}  // namespace vornikel
