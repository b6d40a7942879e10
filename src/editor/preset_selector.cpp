/*
 * Builds the header's preset selector as an element tree, from the preset index, the modified flag
 * and an optional status; it keeps no state of its own. Three buttons stand in a row: two arrows
 * and, between them, the name button. Each press leaves as a wrapped browser message, so stepping,
 * opening and loading happen where those messages are handled. The tree has to be built again for
 * a changed preset or status to appear.
 */
#include "src/editor/preset_selector.h"

#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/presets/preset_browser.h"
#include "drevolt/presets/preset_category.h"
#include "src/editor/editor_sources.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/text_label.h"

namespace vornikel {

namespace {

using Element = toolkit::Element<EditorMessage>;
using Label = toolkit::TextLabel<EditorMessage>;
using toolkit::LengthRule;

// The toolkit draws this code point itself as the drop-down chevron of its pick lists.
constexpr const char* kDropDownGlyph = "\uE800";

Element selector_arrow_button(const char* glyph, bool down) {
  return toolkit::PushButton<EditorMessage>(
             Label(glyph).size(16.0f).width(LengthRule::fill()).align_x(toolkit::HorizontalAlignment::Center))
      .width(LengthRule::fixed(28.0f))
      .padding(toolkit::Padding::symmetric(2.0f, 0.0f))
      .style(ambrisk::icon_button_style)
      .on_press(wrap_browser_message(drevolt::browser_message::Step{down}));
}

// The category, or the status in its place while one is shown.
Element category_or_status(uint8_t current, const std::optional<StatusMessage>& status) {
  if (!status) {
    // The colour tells the three cases apart: dim for the category, the accent for an error, plain
    // text for other statuses. Preset 7 reads "Bass" until a status takes the place.
    return Label(std::string(preset_category_label(current)))
        .font(ambrisk::geist_mono())
        .size(10.5f)
        .color(ambrisk::TEXT_DIM);
  }
  return Label(std::string(status->text)).size(11.0f).color(status->error ? ambrisk::ACCENT : ambrisk::TEXT);
}

// Lays out name, modified mark, category or status, and chevron from left to right; the spacer
// takes the spare width and so holds the chevron at the right edge. Pressed on preset 7 unmodified
// it sends ToggleOpen{7}; with the sound modified it shows the "*" and sends
// ToggleOpen{no_preset}.
Element name_button(uint8_t current, bool modified, const std::optional<StatusMessage>& status) {
  std::vector<Element> parts;
  parts.push_back(Label(std::string(drevolt::FactoryPreset::name(current))).size(12.0f).color(ambrisk::TEXT));
  if (modified) parts.push_back(Label("*").size(12.0f).color(ambrisk::ACCENT));
  parts.push_back(category_or_status(current, status));
  parts.push_back(toolkit::Spacer<EditorMessage>::horizontal());
  parts.push_back(Label(kDropDownGlyph).size(11.0f).color(ambrisk::TEXT_DIM));
  // A modified sound is no preset to go back to.
  const uint8_t remembered = modified ? drevolt::no_preset : current;
  return toolkit::PushButton<EditorMessage>(toolkit::HStack<EditorMessage>(std::move(parts))
                                                .spacing(ambrisk::ui_px_4())
                                                .width(LengthRule::fill())
                                                .align(toolkit::Alignment::Center))
      .width(LengthRule::fill())
      .padding(toolkit::Padding::symmetric(4.0f, 6.0f))
      .style(ambrisk::icon_button_style)
      .on_press(wrap_browser_message(drevolt::browser_message::ToggleOpen{remembered}));
}

}  // namespace

std::string_view preset_category_label(uint8_t preset) { return drevolt::name(drevolt::preset_category(preset)); }

// The arrows have a fixed width of 28 and the name button fills the rest: in a row 300 wide, two
// arrows and two gaps of 2 leave it 240. The left arrow sends Step{false}, the right one
// Step{true}.
toolkit::Element<EditorMessage> preset_selector(uint8_t current, bool modified,
                                                const std::optional<StatusMessage>& status) {
  std::vector<Element> parts;
  parts.push_back(selector_arrow_button("\u2039", false));
  parts.push_back(name_button(current, modified, status));
  parts.push_back(selector_arrow_button("\u203A", true));
  return toolkit::HStack<EditorMessage>(std::move(parts))
      .spacing(2.0f)
      .width(LengthRule::fill())
      .align(toolkit::Alignment::Center);
}

}  // namespace vornikel
