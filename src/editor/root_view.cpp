/*
 * Assembles the whole window from the editor's state. VornikelGui::view defers the build until the
 * available size is known, then scaled_view_closure sets the UI scale for the thread, and
 * view_contents stacks the rows from top to bottom. The scale is thread-wide state, so a build
 * must run inside a ScaleScope to get the window's scale. The views read the gui through a const
 * reference and change nothing in it.
 */
#include "src/editor/root_view.h"

#include <vector>

#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/keyboard/keyboard.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar.h"
#include "src/editor/editor_sources.h"
#include "src/editor/effects_page.h"
#include "src/editor/header_view.h"
#include "src/editor/organ_panel_view.h"
#include "src/editor/param_change_list.h"
#include "src/editor/preset_browser_view.h"
#include "src/editor/keyboard_key_labels.h"
#include "src/editor/vornikel_gui.h"
#include "src/editor/zone_layout.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/responsive_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"

namespace vornikel {

namespace {

using Element = toolkit::Element<EditorMessage>;
using toolkit::LengthRule;

constexpr toolkit::Color kWindowBackground = toolkit::Color::rgb8(8, 9, 10);

// Restores the thread's UI scale when the build leaves, however it leaves.
class ScaleScope {
 public:
  // The old scale is saved in the initializer, before the body overwrites the cell. Scopes can
  // therefore nest: with 1.0 in the cell, a scope of 1.5 puts 1.0 back when it ends.
  explicit ScaleScope(float scale) : previous_(*ambrisk::ui_scale_cell()) { *ambrisk::ui_scale_cell() = scale; }
  ~ScaleScope() { *ambrisk::ui_scale_cell() = previous_; }
  // A copy would write the saved scale back a second time, possibly over one set since.
  ScaleScope(const ScaleScope&) = delete;
  ScaleScope& operator=(const ScaleScope&) = delete;

 private:
  float previous_;
};

// The runs and their labels are computed from the same octave and model flag; a mismatch would put
// labels on the wrong zones.
Element zone_bar(const VornikelGui& gui) {
  const bool continental = gui.is_continental();
  const int32_t octave = gui.params().octave.value();
  ambrisk::ZoneBar<EditorMessage> bar(kKeyboardLowNote, kKeyboardHighNote);
  for (ambrisk::Zone& zone : zone_labels(zone_runs(octave, continental), octave, continental)) {
    bar = std::move(bar).zone(std::move(zone));
  }
  return bar;
}

// The lit keys come from the gui's held-note flags rather than from the press itself, so notes
// from other sources can light them too.
Element keyboard(const VornikelGui& gui) {
  const auto [low, high] = gui.keyboard_range();
  return ambrisk::OnScreenKeyboard<EditorMessage>(gui.held_note_flags(), low, high)
      .height(LengthRule::fixed(gui.keyboard_height()))
      .accent(ambrisk::ACCENT)
      .reverse_keys(gui.is_continental())
      .labels(keyboard_key_labels(gui.computer_keyboard()))
      .on_press(keyboard_note_on_message)
      .on_release(keyboard_note_off_message);
}

// Any page other than kOrganPage gets the effects page, so an unexpected page value still shows
// something.
Element page_body(const VornikelGui& gui) {
  if (gui.page() == kOrganPage) return organ_panel_view(gui);
  return effects_page(gui);
}

}  // namespace

toolkit::Element<EditorMessage> scaled_view_closure(const VornikelGui& gui, float width, float height) {
  // Has to stay a named local: a temporary would end at the semicolon and restore the old scale
  // before view_contents runs.
  const ScaleScope scope(ambrisk::fit_ui_scale(width, height, kBaseWidth, kBaseHeight));
  return view_contents(gui);
}

toolkit::Element<EditorMessage> view_contents(const VornikelGui& gui) {
  std::vector<Element> rows;
  rows.push_back(header_view(gui));
  // The open browser stands in for the page and the zone bar; the keyboard stays playable.
  if (gui.preset_browser().open) {
    // The marked row follows the parameter itself, while stepping starts from a load still
    // pending; for a moment after a load the two can differ.
    rows.push_back(preset_browser_view(gui.preset_browser(), current_preset_index(gui.params())));
  } else {
    rows.push_back(page_body(gui));
    rows.push_back(zone_bar(gui));
  }
  rows.push_back(keyboard(gui));
  return toolkit::BoxFrame<EditorMessage>(toolkit::VStack<EditorMessage>(std::move(rows)).width(LengthRule::fill()))
      .width(LengthRule::fill())
      .height(LengthRule::fill())
      .style(ambrisk::fill_box_style(kWindowBackground));
}

toolkit::Element<EditorMessage> VornikelGui::view() const {
  // The closure keeps a plain pointer, so the gui must neither move nor be destroyed while the
  // returned element can still be built.
  const VornikelGui* gui = this;
  return toolkit::ResponsiveFrame<EditorMessage>(
      [gui](toolkit::Size available) { return scaled_view_closure(*gui, available.width, available.height); });
}

toolkit::Subscription<EditorMessage> VornikelGui::subscription() const {
  return editor_subscription(preset_browser_.open, computer_keyboard_.has_value(), timed_text_deadline());
}

}  // namespace vornikel
