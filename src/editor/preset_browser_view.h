#pragma once
// The preset browser's panel, shown in place of the page while the browser is open: the type
// chips at the left; the search field, the character chips, the scrolling result rows and the key
// hints at the right. A pure function of the browser state and the current preset.
#include <cstdint>
#include <string>

#include "drevolt/presets/preset_browser.h"
#include "src/editor/editor_message.h"
#include "toolkit/runtime/element.h"

namespace vornikel {

inline constexpr float kResultRowHeight = 26.0f;
// The search field's id: the browser focuses it when it opens, so typing searches at once.
inline constexpr const char* kPresetSearchId = "preset-browser-search";

// A preset's character tags as the result rows name them: "Dark · Sustained".
std::string preset_tag_line(uint8_t preset);

// `current` is the preset the Preset parameter names; its row is marked and kept in view.
toolkit::Element<EditorMessage> preset_browser_view(const drevolt::PresetBrowser& browser, uint8_t current);

}  // namespace vornikel
