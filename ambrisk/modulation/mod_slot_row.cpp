/*
 * Builds the row of controls for one slot. The slot is read once into a plain route, which decides
 * what the pieces show, while their edits go to the slot's own parameters and leave as
 * ModPageMessage. Nothing here changes a parameter directly: a new value shows once the edit has
 * been applied and the row is built again. The pick lists hold on to the slot's address, so the
 * slot has to outlive the row.
 */
#include "ambrisk/modulation/mod_slot_row.h"

#include <string>
#include <utility>
#include <vector>

#include "ambrisk/modulation/mod_amount_text.h"
#include "ambrisk/modulation/mod_names.h"
#include "ambrisk/modulation/slot_routes.h"
#include "ambrisk/panels/mod_source_color.h"
#include "ambrisk/panels/option_param_edit.h"
#include "ambrisk/panels/panel_chips.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/menu_styles.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/sliders/param_slider.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/layer_stack.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/choice_list.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/text_label.h"
#include "toolkit/widgets/tip_frame.h"

namespace ambrisk {

namespace {

using Msg = ModPageMessage;
using Element = toolkit::Element<Msg>;
using toolkit::LengthRule;

// Equal to the header's line height in mod_page_view.cpp. Rows and header lines are both stacked
// with ui_px_4() between them, so two rows stand level with the two header lines; change the two
// heights together.
constexpr float kRowHeight = 24.0f;
// The target list starts at 1, which leaves out 0, the value slot_route gives for None. The upper
// end has to agree with the limit in slot_routes.cpp.
constexpr std::uint8_t kFirstTarget = 1;
constexpr std::uint8_t kLastTarget = 25;

// The edit that inverts a flag. Its value is fixed while the row is built, from the state the row
// shows: a set flag sends 0, a clear one sends 1. A press therefore does what the tip announces.
Msg flip_of(framework::BoolParameter& flag, bool set) {
  return Msg(ParamEdit::set_with_gesture(flag, set ? 0.0f : 1.0f));
}

Element with_tip(Element child, std::string tip) {
  return toolkit::TipFrame<Msg>(std::move(child), text_card<Msg>(std::move(tip))).gap(0.0f).padding(5.0f);
}

Element empty_box() { return toolkit::Spacer<Msg>({LengthRule::shrink(), LengthRule::shrink()}); }

// The dot gets the source's own colour even while bypassed and leaves the bypassed look to the
// chip style, unlike slot_colour, which turns faint. The 8 wide dot with 4 of padding on each side
// makes a 16 wide button, centred in a cell of 24.
Element bypass_dot(drevolt::ModSlot& slot, const drevolt::ModRoute& route) {
  const toolkit::Color colour = mod_source_color(static_cast<drevolt::ModSource>(route.source));
  Element dot = toolkit::BoxFrame<Msg>(empty_box())
                    .width(LengthRule::fixed(8.0f))
                    .height(LengthRule::fixed(8.0f))
                    .style(colored_chip_style(colour, route.bypass));
  Element button = toolkit::PushButton<Msg>(std::move(dot))
                       .padding(toolkit::Padding::all(4.0f))
                       .style(outline_button_style)
                       .on_press(flip_of(slot.byp, route.bypass));
  Element frame = toolkit::BoxFrame<Msg>(std::move(button))
                      .width(LengthRule::fixed(24.0f))
                      .height(LengthRule::fill())
                      .align_x(toolkit::Alignment::Center)
                      .align_y(toolkit::Alignment::Center);
  return with_tip(std::move(frame), route.bypass ? "Bypassed: click to turn on" : "On: click to bypass");
}

Element source_picker(const ModPageState& state, drevolt::ModSlot& slot, const drevolt::ModRoute& route) {
  std::vector<std::uint8_t> sources;
  for (drevolt::ModSource source : state.route_sources) sources.push_back(static_cast<std::uint8_t>(source));
  // The list's callback runs on a later pick, when this function has long returned. It copies this
  // pointer, so it stays valid as long as the slot itself does.
  drevolt::ModSlot* target_slot = &slot;
  Element list = toolkit::ChoiceList<Msg>(
                     std::move(sources), std::optional<std::uint8_t>(route.source),
                     [](std::uint8_t source) { return std::string(mod_source_name(source)); },
                     [target_slot](std::uint8_t source) { return Msg(option_param_edit(target_slot->src, source)); })
                     .width(LengthRule::fixed(87.0f))
                     .text_size(LABEL_TEXT_SIZE)
                     .handle_size(8.0f)
                     .padding({4.0f, 8.0f, 4.0f, 11.0f})
                     .field_style(control_style(state.accent))
                     .menu_style(picklist_style);
  // The strip lies in the same layer stack as the list and is 3 wide. The list's last padding
  // value makes room for it: 11 is the 8 of the opposite side plus those 3.
  Element strip = toolkit::BoxFrame<Msg>(empty_box())
                      .width(LengthRule::fixed(3.0f))
                      .height(LengthRule::fill())
                      .style(tinted_box_style(slot_colour(route)));
  return toolkit::LayerStack<Msg>().push(std::move(list)).push(std::move(strip));
}

// Offers the whole range 1..25, whatever the source is. A pick writes the slot's `dst` parameter
// through the copied pointer, as in source_picker.
Element target_picker(const ModPageState& state, drevolt::ModSlot& slot, const drevolt::ModRoute& route) {
  std::vector<std::uint8_t> targets;
  for (std::uint8_t target = kFirstTarget; target <= kLastTarget; ++target) targets.push_back(target);
  drevolt::ModSlot* target_slot = &slot;
  return toolkit::ChoiceList<Msg>(
             std::move(targets), std::optional<std::uint8_t>(route.target),
             [](std::uint8_t target) { return std::string(mod_target_name(target)); },
             [target_slot](std::uint8_t target) { return Msg(option_param_edit(target_slot->dst, target)); })
      .width(LengthRule::fixed(150.0f))
      .text_size(LABEL_TEXT_SIZE)
      .handle_size(8.0f)
      .padding(toolkit::Padding::symmetric(4.0f, 8.0f))
      .field_style(control_style(state.accent))
      .menu_style(picklist_style);
}

// The slider is bound to the slot's amount parameter, not to the route's copy, and speaks in
// ParamEdit, so its edits are mapped into the strip's message. Bypass disables it and, through
// slot_colour, turns it faint.
Element amount_slider(drevolt::ModSlot& slot, const drevolt::ModRoute& route) {
  ParamSlider slider(slot.amt);
  slider.accent = slot_colour(route);
  slider.font = geist();
  slider.text_size = LABEL_TEXT_SIZE;
  slider.width = LengthRule::fill();
  slider.centered = true;
  slider.disabled = route.bypass;
  return toolkit::Element<ParamEdit>(std::move(slider)).map([](ParamEdit edit) { return Msg(edit); });
}

// The target decides how the amount is written, so picking another target can change this text
// while the amount stays the same. The fixed width keeps the slider beside it from changing size
// as the text grows or shrinks.
Element amount_text(const drevolt::ModRoute& route) {
  return toolkit::TextLabel<Msg>(format_mod_amount(amount_kind(route.target), route.amount))
      .font(geist_mono())
      .size(LABEL_TEXT_SIZE)
      .line_height(TEXT_LINE_HEIGHT)
      .width(LengthRule::fixed(56.0f))
      .align_x(toolkit::HorizontalAlignment::Right)
      .color(route.bypass ? TEXT_FAINT : TEXT);
}

// The label shows the resulting swing, but the press inverts the stored flag, and the two differ
// for a bipolar source. With flip clear such a source shows ±, and the press sends 1, which makes
// it one way. Deriving the edit from `both` would send 0 there and change nothing.
Element polarity_button(drevolt::ModSlot& slot, const drevolt::ModRoute& route) {
  const bool both = swings_both_ways(route);
  Element text = toolkit::TextLabel<Msg>(both ? "\u00B1" : "+")
                     .font(geist_mono())
                     .size(LABEL_TEXT_SIZE)
                     .line_height(TEXT_LINE_HEIGHT);
  Element button = toolkit::PushButton<Msg>(std::move(text))
                       .padding({0.0f, 5.0f, 0.0f, 5.0f})
                       .style(tab_button_style(true))
                       .on_press(flip_of(slot.flip, route.flip));
  return with_tip(std::move(button),
                  both ? "Swings both ways: click for one way" : "Swings one way: click for both");
}

}  // namespace

Element mod_slot_row(const ModPageState& state, drevolt::ModSlot& slot) {
  // Read once, so that all the pieces show the same state of the slot.
  const drevolt::ModRoute route = slot_route(slot);
  std::vector<Element> row;
  row.push_back(bypass_dot(slot, route));
  row.push_back(source_picker(state, slot, route));
  row.push_back(target_picker(state, slot, route));
  // The one piece with a fill width: it takes what the others leave of the row.
  row.push_back(amount_slider(slot, route));
  row.push_back(amount_text(route));
  row.push_back(polarity_button(slot, route));
  return toolkit::BoxFrame<Msg>(toolkit::HStack<Msg>(std::move(row))
                                    .spacing(ui_px_4())
                                    .width(LengthRule::fill())
                                    .height(LengthRule::fixed(kRowHeight))
                                    .align(toolkit::Alignment::Center))
      .padding({0.0f, 4.0f, 0.0f, 0.0f})
      .width(LengthRule::fill())
      .clip(true)
      .style(selected_box_style(false));
}

}  // namespace ambrisk
