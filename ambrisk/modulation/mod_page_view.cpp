/*
 * Lays the strip out as one full-width row: the header block, a thin divider and the body. The
 * body picks between the notice and the slot rows by comparing `now` with the deadline on each
 * call, so nothing has to be reset when a notice runs out. Edits from the switch and from the rows
 * come out as ModPageMessage, and the parameters are reached through the references passed in.
 */
#include "ambrisk/modulation/mod_page_view.h"

#include <string>
#include <utility>
#include <vector>

#include "ambrisk/modulation/mod_slot_row.h"
#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/toggles/power_toggle.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

namespace {

using Msg = ModPageMessage;
using Element = toolkit::Element<Msg>;
using toolkit::LengthRule;

// Height of one header line. The divider's height is worked out from it too, so both follow a
// change here.
constexpr float kLineHeight = 24.0f;

toolkit::TextLabel<Msg> page_text(std::string text, toolkit::Color colour) {
  return toolkit::TextLabel<Msg>(std::move(text)).size(LABEL_TEXT_SIZE).line_height(TEXT_LINE_HEIGHT).color(colour);
}

Element header_line(std::vector<Element> content, float spacing) {
  return toolkit::HStack<Msg>(std::move(content))
      .spacing(spacing)
      .height(LengthRule::fixed(kLineHeight))
      .align(toolkit::Alignment::Center);
}

Element header_block(const ModPageState& state, framework::BoolParameter& pedal_holds_notes) {
  std::vector<Element> caption;
  caption.push_back(mono_caption<Msg>("Mod"));
  std::vector<Element> hold;
  hold.push_back(page_text("Holds notes", TEXT_MUTED));
  hold.push_back(PowerToggle<Msg>(pedal_holds_notes, state.accent));
  std::vector<Element> lines;
  lines.push_back(header_line(std::move(caption), 0.0f));
  lines.push_back(header_line(std::move(hold), ui_px_6()));
  return toolkit::VStack<Msg>(std::move(lines)).spacing(ui_px_4());
}

Element divider() {
  Element line = toolkit::BoxFrame<Msg>(toolkit::Spacer<Msg>({LengthRule::shrink(), LengthRule::shrink()}))
                     .width(LengthRule::fixed(1.0f))
                     .height(LengthRule::fill())
                     .style(fill_box_style(SURFACE_RAISED));
  // The inner line fills the height that this outer frame fixes: two header lines and the gap
  // between them, the same ui_px_4() that header_block uses. With a gap of 4 that is 2 * 24 + 4 =
  // 52.
  return toolkit::BoxFrame<Msg>(std::move(line)).height(LengthRule::fixed(2.0f * kLineHeight + ui_px_4()));
}

Element body(const ModPageState& state, const std::optional<PageNotice>& notice, toolkit::TimePoint now,
             drevolt::ModMatrixParams& matrix) {
  std::vector<Element> rows;
  // The comparison is strict: at now == deadline the slot rows are back. While a notice shows, no
  // row is built, so the slots can't be edited from the strip.
  if (notice && now < notice->deadline) {
    std::vector<Element> line;
    line.push_back(page_text(std::string(notice->text), state.accent));
    rows.push_back(toolkit::HStack<Msg>(std::move(line)).spacing(ui_px_6()).align(toolkit::Alignment::Center));
  } else {
    // By reference, because the row's pick lists keep the slot's address for later edits and so
    // need the matrix's own slot, not a copy.
    for (drevolt::ModSlot& slot : matrix.slots) rows.push_back(mod_slot_row(state, slot));
  }
  return toolkit::BoxFrame<Msg>(toolkit::VStack<Msg>(std::move(rows)).spacing(ui_px_4()).width(LengthRule::fill()))
      .width(LengthRule::fill())
      .clip(true);
}

}  // namespace

Element mod_page_view(const ModPageState& state, const std::optional<PageNotice>& notice, toolkit::TimePoint now,
                      drevolt::ModMatrixParams& matrix, framework::BoolParameter& pedal_holds_notes) {
  std::vector<Element> parts;
  parts.push_back(header_block(state, pedal_holds_notes));
  parts.push_back(divider());
  parts.push_back(body(state, notice, now, matrix));
  const float vertical = ui_px_6();
  const float horizontal = ui_px_8();
  return toolkit::BoxFrame<Msg>(toolkit::HStack<Msg>(std::move(parts)).spacing(ui_px_12()).width(LengthRule::fill()))
      .padding({vertical, horizontal, vertical, horizontal})
      .width(LengthRule::fill())
      .style(section_header_style);
}

}  // namespace ambrisk
