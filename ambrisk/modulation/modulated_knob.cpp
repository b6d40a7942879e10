/*
 * Turns an effect knob into an element of the strip, with or without modulation. knob_decoration
 * decides: without a decoration the knob is just mapped to the page's message, otherwise the
 * decoration is applied to it and a tip listing the routes is put around it. Knob edits leave as
 * ModPageMessage on both paths, so a caller need not know which one was taken.
 */
#include "ambrisk/modulation/modulated_knob.h"

#include <string>
#include <vector>

#include "ambrisk/modulation/mod_amount_text.h"
#include "ambrisk/modulation/mod_names.h"
#include "ambrisk/panels/mod_source_color.h"
#include "ambrisk/panels/panel_chips.h"
#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/text_label.h"
#include "toolkit/widgets/tip_frame.h"

namespace ambrisk {

namespace {

using Element = toolkit::Element<ModPageMessage>;
using Label = toolkit::TextLabel<ModPageMessage>;

Label tip_text(std::string text, toolkit::Color colour) {
  return Label(std::move(text)).size(LABEL_TEXT_SIZE).line_height(TEXT_LINE_HEIGHT).color(colour);
}

// A small chip with the source's colour bar and badge. The padding is on one side, so the bar sits
// flush with the chip's edge, and the clip keeps it within the chip's shape.
Element source_cell(std::uint8_t source) {
  const auto mod_source = static_cast<drevolt::ModSource>(source);
  std::vector<Element> cell;
  cell.push_back(color_bar<ModPageMessage>(mod_source_color(mod_source), 3.0f));
  cell.push_back(mod_source_badge<ModPageMessage>(mod_source, TEXT_MUTED));
  return toolkit::BoxFrame<ModPageMessage>(toolkit::HStack<ModPageMessage>(std::move(cell))
                                               .spacing(ui_px_4())
                                               .align(toolkit::Alignment::Center))
      .height(toolkit::LengthRule::fixed(16.0f))
      .padding({0.0f, 4.0f, 0.0f, 0.0f})
      .clip(true)
      .style(mod_slot_style);
}

// The target is passed in because the lines of a tip share it, and it also selects how the amount
// is written. Slot indices count from 0 but are shown from 1: index 1 reads "slot 2".
Element route_line(const SlotRoute& slot, std::uint8_t target) {
  std::vector<Element> line;
  line.push_back(source_cell(slot.route.source));
  line.push_back(tip_text(std::string(mod_source_name(slot.route.source)) + " \u2192 " +
                              std::string(mod_target_name(target)),
                          TEXT));
  line.push_back(tip_text(format_mod_amount(amount_kind(target), slot.route.amount), TEXT).font(geist_mono()));
  line.push_back(tip_text("slot " + std::to_string(slot.slot + 1), TEXT_DIM));
  return toolkit::HStack<ModPageMessage>(std::move(line)).spacing(ui_px_8()).align(toolkit::Alignment::Center);
}

}  // namespace

Element route_tip(const KnobDecoration& decoration) {
  std::vector<Element> lines;
  for (const SlotRoute& slot : decoration.routes) lines.push_back(route_line(slot, decoration.target));
  // The ring belongs to the first route, so with two routes the hint names the source of the first
  // line. The list must not be empty, since front() on an empty vector is undefined.
  const std::uint8_t ring_source = decoration.routes.front().route.source;
  lines.push_back(
      tip_text("Drag the ring: " + std::string(mod_source_name(ring_source)) + " amount", TEXT_DIM));
  return toolkit::BoxFrame<ModPageMessage>(toolkit::VStack<ModPageMessage>(std::move(lines)).spacing(ui_px_4()))
      .padding(toolkit::Padding::symmetric(6.0f, 8.0f))
      .style(card_style);
}

Element modulated_knob(const ModPageState& state, drevolt::ModMatrixParams& matrix, const drevolt::FxParams& fx,
                       std::uint8_t knob_index, Knob knob) {
  const auto to_page = [](ParamEdit edit) { return ModPageMessage(edit); };
  const std::optional<KnobDecoration> decoration = knob_decoration(state, matrix, fx, knob_index);
  // Not decorated: the knob goes out as it came in, without a tip.
  if (!decoration) return toolkit::Element<ParamEdit>(std::move(knob)).map(to_page);
  // Has to come before the knob is moved into its element below; after that, changes to `knob`
  // would no longer reach what is drawn.
  apply_decoration(knob, *decoration);
  return toolkit::TipFrame<ModPageMessage>(toolkit::Element<ParamEdit>(std::move(knob)).map(to_page),
                                           route_tip(*decoration))
      .gap(4.0f)
      .padding(5.0f);
}

}  // namespace ambrisk
