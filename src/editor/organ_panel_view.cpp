/*
 * Lays out the organ page from the current parameter values. The left column holds the model's
 * main panel over a row of three shared panels, and the model's Tone panel stands beside it at a
 * fixed width. The Model parameter picks the two model panels and also which vibrato controls
 * appear. Panels are first built to share a row by portions, and those that need a set width are
 * then wrapped in an outer frame.
 */
#include "src/editor/organ_panel_view.h"

#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/looks/ui_scale.h"
#include "src/editor/compact_panels.h"
#include "src/editor/continental_panels.h"
#include "src/editor/organ_controls.h"
#include "src/editor/vornikel_gui.h"

namespace vornikel {

namespace {

using toolkit::LengthRule;

bool compact_page(const VornikelGui& gui) { return shows_compact_page(gui.params().model.value()); }

OrganElement vibrato_controls(const VornikelGui& gui) {
  // A const gui still hands out mutable parameters, which the controls need: they bind to
  // non-const references.
  VornikelParams& params = gui.params();
  // Disables the other vibrato controls while vibrato is off. The "On" switch never gets this
  // flag, or vibrato could not be switched on again from here.
  const bool off = !params.vib_on.value();
  std::vector<OrganElement> row;
  row.push_back(organ_toggle(params.vib_on, "On", kIvory));
  // The Compact offers two switches for speed and strength, the Continental two continuous knobs;
  // they are separate parameters, so changing the model leaves the other pair's values alone.
  if (compact_page(gui)) {
    row.push_back(organ_toggle(params.vib_fast, "Fast", kIvory, off));
    row.push_back(organ_toggle(params.vib_heavy, "Heavy", kIvory, off));
  } else {
    row.push_back(organ_knob(params.vib_rate, "Speed", off));
    row.push_back(organ_knob(params.vib_depth, "Depth", off));
  }
  return toolkit::HStack<EditorMessage>(std::move(row))
      .spacing(compact_page(gui) ? ambrisk::ui_px_6() : ambrisk::ui_px_10())
      .width(LengthRule::shrink())
      .height(LengthRule::shrink());
}

// Panel builders take a column, so a lone element is wrapped in one; the spacing has nothing to
// separate.
OrganColumn single(OrganElement element) {
  std::vector<OrganElement> column;
  column.push_back(std::move(element));
  return OrganColumn(std::move(column)).spacing(0.0f);
}

// The inner panel keeps its fill portion of 1 and so fills the outer frame, which alone sets the
// width seen by the row.
OrganElement fixed_width(toolkit::BoxFrame<EditorMessage> panel, float width) {
  return toolkit::BoxFrame<EditorMessage>(std::move(panel)).width(LengthRule::fixed(width)).height(LengthRule::fill());
}

OrganElement vibrato_panel(const VornikelGui& gui) {
  return fixed_width(titled_portion_panel("Vibrato", single(vibrato_controls(gui))), kVibratoPanelWidth);
}

OrganElement octave_panel(const VornikelGui& gui) {
  // U+2212 minus signs.
  std::vector<std::string> options{"\u22122", "\u22121", "0", "+1", "+2"};
  // Left at fill portion 1, this panel takes what its fixed neighbours leave. In a row 800 wide
  // that is 800 - 184 - 176 - 2 × 3 = 434.
  return titled_portion_panel("Octave",
                              single(organ_segmented(gui.params().octave, std::move(options), LengthRule::fill())));
}

OrganElement output_panel(const VornikelGui& gui) {
  VornikelParams& params = gui.params();
  std::vector<OrganElement> knobs;
  knobs.push_back(organ_knob(params.tuning, "Tuning"));
  knobs.push_back(organ_knob(params.click, "Click"));
  knobs.push_back(organ_knob(params.gain, "Gain"));
  return fixed_width(
      titled_portion_panel("Output",
                           single(toolkit::HStack<EditorMessage>(std::move(knobs)).spacing(ambrisk::ui_px_6()))),
      kOutputPanelWidth);
}

OrganElement bottom_row(const VornikelGui& gui) {
  std::vector<OrganElement> row;
  row.push_back(vibrato_panel(gui));
  row.push_back(octave_panel(gui));
  row.push_back(output_panel(gui));
  return toolkit::HStack<EditorMessage>(std::move(row))
      .spacing(kOrganPanelSpacing)
      .width(LengthRule::shrink())
      .height(LengthRule::fixed(kOrganBottomRowHeight));
}

}  // namespace

toolkit::Element<EditorMessage> organ_panel_view(const VornikelGui& gui) {
  // Read once for both model panels, so the main panel and the Tone panel belong to the same model
  // even if the value changes during the build.
  const bool compact = compact_page(gui);
  std::vector<OrganElement> left;
  left.push_back(compact ? compact::voices_panel(gui) : continental::sliders_panel(gui));
  left.push_back(bottom_row(gui));
  std::vector<OrganElement> page;
  page.push_back(
      OrganColumn(std::move(left)).spacing(kOrganPanelSpacing).width(LengthRule::fill()).height(LengthRule::fill()));
  page.push_back(toolkit::BoxFrame<EditorMessage>(compact ? compact::tone_panel(gui) : continental::tone_panel(gui))
                     .width(LengthRule::fixed(kTonePanelWidth))
                     .height(LengthRule::fill()));
  return toolkit::HStack<EditorMessage>(std::move(page))
      .spacing(kOrganPanelSpacing)
      .width(LengthRule::shrink())
      .height(LengthRule::fill());
}

}  // namespace vornikel
