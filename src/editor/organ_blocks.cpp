/*
 * Builds the pieces the organ page is put together from, each a function that returns a fresh
 * element and keeps nothing. The smaller ones nest: a hairline ends the captioned row, and that
 * row heads a labelled group. The model switch is built from two buttons and goes into the title
 * line of the main panel. Which model counts as current is decided by one test on the Model
 * parameter, shared by the page choice and the switch.
 */
#include "src/editor/organ_blocks.h"

#include <optional>
#include <utility>
#include <vector>

#include "ambrisk/panels/panel_section.h"
#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "drevolt/sound/organ_enums.h"
#include "src/editor/vornikel_gui.h"
#include "src/params/vornikel_params.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/text_label.h"

namespace vornikel {

namespace {

using toolkit::LengthRule;
using toolkit::Padding;

constexpr float kModelButtonHeight = 14.0f;
// The button height plus the frame's padding of 2 above and below: 14 + 2 + 2 = 18. Change the
// three together.
constexpr float kModelSwitchHeight = 18.0f;

bool current_model_is(const VornikelGui& gui, drevolt::OrganModel model) {
  // Compares two yes/no answers, so exactly one of the two buttons is active for any parameter
  // value. With a value of 0 the left side is false; the Continental button gives false == false
  // and is active, the Compact button false == true and is not.
  return shows_compact_page(gui.params().model.value()) == (model == drevolt::OrganModel::Compact);
}

OrganElement model_button(const VornikelGui& gui, drevolt::OrganModel model) {
  const bool active = current_model_is(gui, model);
  return toolkit::PushButton<EditorMessage>(
             toolkit::TextLabel<EditorMessage>(std::string(drevolt::enum_text(model).display_name))
                 .font(ambrisk::geist(active ? toolkit::FontWeight::Medium : toolkit::FontWeight::Normal))
                 .size(ambrisk::LABEL_TEXT_SIZE)
                 .line_height(ambrisk::TEXT_LINE_HEIGHT))
      .height(LengthRule::fixed(kModelButtonHeight))
      .padding({0.0f, 8.0f, 0.0f, 8.0f})
      .style(ambrisk::tab_button_style(active))
      .on_press(SetModel{static_cast<uint8_t>(model)});
}

toolkit::BoxFrame<EditorMessage> model_switch(const VornikelGui& gui) {
  std::vector<OrganElement> buttons;
  buttons.push_back(model_button(gui, drevolt::OrganModel::Continental));
  buttons.push_back(model_button(gui, drevolt::OrganModel::Compact));
  return toolkit::BoxFrame<EditorMessage>(toolkit::HStack<EditorMessage>(std::move(buttons)).spacing(2.0f))
      .padding(Padding::all(2.0f))
      .height(LengthRule::fixed(kModelSwitchHeight))
      .style(ambrisk::panel_style);
}

OrganElement readout_line(std::string text, toolkit::Font font, float size, toolkit::Color color) {
  return toolkit::TextLabel<EditorMessage>(std::move(text))
      .font(font)
      .size(size)
      .line_height(ambrisk::TEXT_LINE_HEIGHT)
      .color(color)
      .width(LengthRule::shrink())
      .height(LengthRule::shrink());
}

}  // namespace

// Both the page choice and the active button rest on this test, so they agree on values outside
// the known models as well.
bool shows_compact_page(int32_t model_value) {
  return model_value == kCompactModelValue;
}

OrganElement mono_label(std::string_view caption) {
  std::vector<OrganElement> row;
  row.push_back(ambrisk::mono_label<EditorMessage>(std::string(caption), ambrisk::TEXT_DIM));
  row.push_back(hairline(ambrisk::SURFACE_RAISED));
  return toolkit::HStack<EditorMessage>(std::move(row))
      .spacing(ambrisk::ui_px_8())
      .width(LengthRule::shrink())
      .height(LengthRule::shrink())
      .align(toolkit::Alignment::Center);
}

OrganElement hairline(toolkit::Color color) {
  // The spacer has no size of its own; the frame's lengths give the line its extent and the fill
  // style paints it.
  return toolkit::BoxFrame<EditorMessage>(toolkit::Spacer<EditorMessage>({LengthRule::shrink(), LengthRule::shrink()}))
      .width(LengthRule::fill())
      .height(LengthRule::fixed(1.0f))
      .style(ambrisk::fill_box_style(color));
}

OrganElement labelled_group(std::string_view caption, OrganElement content) {
  std::vector<OrganElement> column;
  column.push_back(mono_label(caption));
  column.push_back(std::move(content));
  return OrganColumn(std::move(column))
      .spacing(ambrisk::ui_px_8())
      .width(LengthRule::shrink())
      .height(LengthRule::shrink());
}

// In a row with 400 to share, portions 3 and 1 come out 300 and 100 wide.
OrganElement portion_box(uint16_t portion, OrganElement content) {
  return toolkit::BoxFrame<EditorMessage>(std::move(content))
      .width(LengthRule::fill_portion(portion))
      .height(LengthRule::fill());
}

// Returns the frame itself, not an erased element, so that a caller can still treat it as a box,
// as the organ page does when it wraps one in a fixed width.
toolkit::BoxFrame<EditorMessage> titled_portion_panel(std::string_view title, OrganColumn content) {
  return ambrisk::titled_panel<EditorMessage>(title, std::nullopt, std::move(content))
      .width(LengthRule::fill_portion(1));
}

OrganElement registration_readout(RegistrationReadout readout, toolkit::Font summary_font, float summary_size) {
  // The two lines swap the same pair of colours, so exactly one of them stands out in ACCENT.
  const toolkit::Color summary_colour = readout.warning ? ambrisk::TEXT_DIM : ambrisk::ACCENT;
  const toolkit::Color caption_colour = readout.warning ? ambrisk::ACCENT : ambrisk::TEXT_DIM;
  std::vector<OrganElement> lines;
  // Moves the summary out of the by-value readout; it must not be read after this line.
  lines.push_back(readout_line(std::move(readout.summary), summary_font, summary_size, summary_colour));
  lines.push_back(
      readout_line(std::string(readout.caption), toolkit::Font{}, ambrisk::LABEL_TEXT_SIZE, caption_colour));
  return toolkit::BoxFrame<EditorMessage>(
             OrganColumn(std::move(lines)).spacing(2.0f).width(LengthRule::shrink()).height(LengthRule::shrink()))
      .padding({5.0f, 8.0f, 5.0f, 8.0f})
      .style(ambrisk::tooltip_style);
}

OrganElement model_header(const VornikelGui& gui, std::string_view title, OrganColumn content) {
  return ambrisk::titled_panel<EditorMessage>(title, model_switch(gui), std::move(content)).width(LengthRule::fill());
}

}  // namespace vornikel
