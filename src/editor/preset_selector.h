#pragma once
// The header's preset selector: arrows that step through the browser's presets around a button
// that shows the current preset (or the status) and opens and closes the browser.
#include <cstdint>
#include <optional>
#include <string_view>

#include "src/editor/editor_message.h"
#include "src/editor/timed_texts.h"
#include "toolkit/runtime/element.h"

namespace vornikel {

// "Init" for 0 and 16, "Bass" for 7, "Keys" for the others: the factory presets' categories.
std::string_view preset_category_label(uint8_t preset);

// `current` is the preset the Preset parameter names; `modified` marks a sound that differs from
// it, which also leaves the browser nothing to go back to.
toolkit::Element<EditorMessage> preset_selector(uint8_t current, bool modified,
                                                const std::optional<StatusMessage>& status);

}  // namespace vornikel
