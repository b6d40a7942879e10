/*
 * Builds the header row from the gui's current state, with nothing kept between builds. Pressing a
 * button changes nothing here: each carries a ready-made message that goes to the editor's update,
 * and the next view shows the result. A flexible spacer divides the row, with title and presets on
 * the left, page tabs and scope on the right.
 */
#include "src/editor/header_view.h"

#include <string>
#include <vector>

#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/scope/scope.h"
#include "src/editor/editor_sources.h"
#include "src/editor/param_change_list.h"
#include "src/editor/preset_selector.h"
#include "src/editor/vornikel_gui.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/text_label.h"
#include "toolkit/widgets/tip_frame.h"

namespace vornikel {

namespace {

using Element = toolkit::Element<EditorMessage>;
using toolkit::LengthRule;
using toolkit::Padding;

// Both code points lie in Unicode's private use area, so they are icons only in the "Phosphor"
// font that icon_button sets; another font would show a missing or unrelated glyph.
constexpr const char* kCopyGlyph = "\uE1CA";
constexpr const char* kPasteGlyph = "\uE198";

Element title_block() {
  return toolkit::BoxFrame<EditorMessage>(toolkit::TextLabel<EditorMessage>("Vornikel")
                                              .font(ambrisk::geist(toolkit::FontWeight::Semibold))
                                              .size(16.0f)
                                              .line_height(1.3f)
                                              .color(ambrisk::TEXT))
      .width(LengthRule::fixed(120.0f))
      .align_y(toolkit::Alignment::Center);
}

Element icon_button(const char* glyph, const char* tip, EditorMessage message) {
  // The label fills the button's fixed width so that centring has room to work in; a label only as
  // wide as its glyph would have nothing to be centred within.
  Element button = toolkit::PushButton<EditorMessage>(toolkit::TextLabel<EditorMessage>(glyph)
                                                          .font({"Phosphor", toolkit::FontWeight::Normal})
                                                          .size(14.0f)
                                                          .width(LengthRule::fill())
                                                          .align_x(toolkit::HorizontalAlignment::Center))
                       .width(LengthRule::fixed(26.0f))
                       .padding(Padding::symmetric(4.0f, 0.0f))
                       .style(ambrisk::icon_button_style)
                       .on_press(std::move(message));
  Element tip_box =
      toolkit::BoxFrame<EditorMessage>(toolkit::TextLabel<EditorMessage>(tip).size(11.0f).color(ambrisk::TEXT))
          .padding(Padding::symmetric(4.0f, 8.0f))
          .style(ambrisk::tooltip_style);
  // Button and tip are both moved into the frame, so neither may be used after this.
  return toolkit::TipFrame<EditorMessage>(std::move(button), std::move(tip_box));
}

Element preset_group(const VornikelGui& gui) {
  std::vector<Element> row;
  // The preset index is worked out from the parameters at each build, while the modified mark and
  // the status text come from the gui.
  row.push_back(preset_selector(current_preset_index(gui.params()), gui.preset_modified(), gui.shown_status()));
  // A divider one unit wide and 18 high between the selector and the two buttons. The spacer gives
  // the box its size, as the fill alone has none.
  row.push_back(toolkit::BoxFrame<EditorMessage>(toolkit::Spacer<EditorMessage>::fixed({1.0f, 18.0f}))
                    .style(ambrisk::fill_box_style(ambrisk::SURFACE_RAISED)));
  row.push_back(icon_button(kCopyGlyph, "Copy preset", CopyPreset{}));
  row.push_back(icon_button(kPasteGlyph, "Paste preset", PastePreset{}));
  // The fixed width keeps the group at 400 whatever the preset's name or the status text, so the
  // items after it do not shift.
  return toolkit::BoxFrame<EditorMessage>(
             toolkit::HStack<EditorMessage>(std::move(row)).spacing(2.0f).align(toolkit::Alignment::Center))
      .width(LengthRule::fixed(400.0f))
      .height(LengthRule::fixed(32.0f))
      .padding(Padding::symmetric(2.0f, 4.0f))
      .align_y(toolkit::Alignment::Center)
      .style(ambrisk::tooltip_style);
}

Element page_tab(const VornikelGui& gui, EditorPage page, const char* label) {
  // Decides only the font weight and the button style. The active tab keeps its press message, so
  // pressing it sends SelectPage for the page already selected.
  const bool active = gui.page() == page;
  return toolkit::PushButton<EditorMessage>(
             toolkit::TextLabel<EditorMessage>(label)
                 .font(ambrisk::geist(active ? toolkit::FontWeight::Medium : toolkit::FontWeight::Normal))
                 .size(12.0f)
                 .width(LengthRule::fill())
                 .align_x(toolkit::HorizontalAlignment::Center))
      .width(LengthRule::fill())
      .height(LengthRule::fixed(24.0f))
      .padding(Padding::symmetric(5.0f, 8.0f))
      .style(ambrisk::tab_button_style(active))
      .on_press(select_page_message(page));
}

Element page_tabs(const VornikelGui& gui) {
  std::vector<Element> tabs;
  tabs.push_back(page_tab(gui, kOrganPage, "Organ"));
  tabs.push_back(page_tab(gui, kFxPage, "FX"));
  // Of the 120 units, padding takes 2 on each side and the gap between the tabs 2, which leaves
  // 114, or 57 for each of the two filling tabs.
  return toolkit::BoxFrame<EditorMessage>(toolkit::HStack<EditorMessage>(std::move(tabs)).spacing(2.0f))
      .width(LengthRule::fixed(120.0f))
      .padding(Padding::all(2.0f));
}

}  // namespace

toolkit::Element<EditorMessage> header_view(const VornikelGui& gui) {
  std::vector<Element> items;
  items.push_back(title_block());
  items.push_back(preset_group(gui));
  // Takes up the spare width, which pushes the tabs and the scope to the right edge.
  items.push_back(toolkit::Spacer<EditorMessage>::horizontal());
  items.push_back(page_tabs(gui));
  // At 32 high the scope matches the preset group; centred in the header's 44, both have 6 units
  // above and below.
  items.push_back(ambrisk::ScopeView<EditorMessage>(LengthRule::fixed(112.0f), LengthRule::fixed(32.0f),
                                                    gui.handles().scope, ambrisk::ACCENT));
  // The side inset is 3 less than the gap between items: were ui_px_12() to give 12, the gaps
  // would be 12 and the inset 9.
  const float side = ambrisk::ui_px_12() - 3.0f;
  return toolkit::HStack<EditorMessage>(std::move(items))
      .spacing(ambrisk::ui_px_12())
      .padding(Padding::symmetric(0.0f, side))
      .height(LengthRule::fixed(kHeaderHeight))
      .align(toolkit::Alignment::Center);
}

}  // namespace vornikel
