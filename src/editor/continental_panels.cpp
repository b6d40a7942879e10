/*
 * Builds both panels afresh from the current parameter values. One index runs through the drawbar
 * code: entry i of the label table names params.sliders[i], and the same position decides its
 * group, its place in the readout and, for the last two, which response curve it raises or lowers.
 * The controls are made over the parameters themselves and report changes as parameter edits
 * wrapped into editor messages. Since the Tone panel reads the two voice drawbars for its curve
 * levels, moving one of them alters both panels at the next view build.
 */
#include "src/editor/continental_panels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/sliders/drawbar_slider.h"
#include "ambrisk/widgets/tone_curves/tone_curves.h"
#include "src/editor/editor_sources.h"
#include "src/editor/organ_controls.h"
#include "src/editor/organ_tone_curves.h"
#include "src/editor/vornikel_gui.h"
#include "toolkit/layout/spacer.h"

namespace vornikel::continental {

namespace {

using toolkit::LengthRule;

// The order must match params.sliders, as labels and parameters meet only by index. The size also
// bounds the loops of footage_tab_row and continental_readout, so another entry here needs another
// slider there.
constexpr std::array<std::string_view, 6> kFootageLabels{"16'", "8'", "4'", "IV", "~", "M"};
// Both the number of footages and the index where the voice drawbars begin: it splits the two
// groups and places the dot in the readout. It has to stay equal to kFluteDrawbar.
constexpr std::size_t kFootages = 4;
constexpr std::size_t kFluteDrawbar = 4;
constexpr std::size_t kReedDrawbar = 5;
constexpr toolkit::Color kVoiceCapColour{0.72f, 0.22f, 0.18f, 1.0f};
constexpr float kDrawbarWidth = 40.0f;
constexpr float kReadoutSummarySize = 16.0f;

// Halves away from zero, clamped to the drawbar's 0..8; a NaN reads 0.
int drawbar_step(float value) {
  // The NaN test comes first because std::clamp lets a NaN through and converting one to int is
  // undefined. Clamping before the cast keeps huge values within int as well: 7.5 gives 8, 8.6
  // rounds to 9 and comes back to 8, -3 gives 0.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp(std::round(value), 0.0f, 8.0f));
}

OrganElement drawbar(framework::FloatParameter& parameter, std::string_view label, toolkit::Color cap_colour) {
  ambrisk::DrawbarSlider slider(parameter);
  slider.label = std::string(label);
  slider.accent = ambrisk::ACCENT;
  slider.cap_color = cap_colour;
  slider.font = ambrisk::geist();
  slider.text_size = ambrisk::LABEL_TEXT_SIZE;
  slider.width = LengthRule::fixed(kDrawbarWidth);
  slider.height = LengthRule::fill();
  // The slider produces ParamEdit, which the surrounding elements cannot carry, so map passes each
  // edit through wrap_param_edit.
  return toolkit::Element<ambrisk::ParamEdit>(std::move(slider)).map(wrap_param_edit);
}

// A group's drawbars, centred in the width it is given.
OrganElement centred(OrganElement row) {
  return toolkit::BoxFrame<EditorMessage>(std::move(row)).width(LengthRule::fill()).align_x(toolkit::Alignment::Center);
}

OrganElement drawbar_groups(VornikelParams& params) {
  std::vector<OrganElement> groups;
  // Portions 2 and 1 follow the number of drawbars in each group: indices 0 to 3 here, 4 and 5 in
  // the next.
  groups.push_back(portion_box(2, labelled_group("Footage", centred(footage_tab_row(params, 0, kFootages, kIvory)))));
  groups.push_back(portion_box(
      1, labelled_group("Tone", centred(footage_tab_row(params, kFootages, kFootageLabels.size(), kVoiceCapColour)))));
  return toolkit::HStack<EditorMessage>(std::move(groups))
      .spacing(ambrisk::ui_px(28.0f))
      .width(LengthRule::shrink())
      .height(LengthRule::shrink());
}

OrganElement knob_row(VornikelParams& params) {
  std::vector<OrganElement> row;
  // Pointers, because an array cannot hold references; the order is the order on screen.
  const std::array<std::pair<framework::FloatParameter*, std::string_view>, 5> knobs{{
      {&params.flute_hz, "Flute"},
      {&params.reed_tilt, "Reed"},
      {&params.oct_tone, "Edge"},
      {&params.pulse, "Width"},
      {&params.low_cut, "Low cut"},
  }};
  for (const auto& [parameter, caption] : knobs) {
    // A spacer goes before each knob except the first, so five knobs get four flexible gaps and
    // none at the ends. The row's own spacing is therefore 0.
    if (!row.empty()) row.push_back(toolkit::Spacer<EditorMessage>::horizontal());
    row.push_back(organ_knob(*parameter, caption));
  }
  return toolkit::HStack<EditorMessage>(std::move(row))
      .spacing(0.0f)
      .width(LengthRule::shrink())
      .height(LengthRule::shrink());
}

}  // namespace

// An end past the label table is cut to its size, and a first at or beyond the end gives an empty
// row instead of an out-of-range read.
OrganElement footage_tab_row(VornikelParams& params, std::size_t first, std::size_t end, toolkit::Color cap_colour) {
  std::vector<OrganElement> row;
  for (std::size_t i = first; i < std::min(end, kFootageLabels.size()); ++i) {
    row.push_back(drawbar(params.sliders[i].slider, kFootageLabels[i], cap_colour));
  }
  return toolkit::HStack<EditorMessage>(std::move(row))
      .spacing(ambrisk::ui_px_8())
      .width(LengthRule::shrink())
      .height(LengthRule::shrink());
}

RegistrationReadout continental_readout(const VornikelParams& params) {
  std::string summary;
  for (std::size_t i = 0; i < kFootageLabels.size(); ++i) {
    // The dot brings its own spaces and so replaces the single space at index 4; index 0 gets no
    // separator.
    if (i == kFootages) {
      summary += " \u00B7 ";
    } else if (i > 0) {
      summary += ' ';
    }
    summary += std::to_string(drawbar_step(params.sliders[i].slider.value()));
  }
  // The raw values matter here: a voice drawbar at 0.3 is shown as 0 but still counts as up, so no
  // warning appears.
  const bool silent =
      params.sliders[kFluteDrawbar].slider.value() <= 0.0f && params.sliders[kReedDrawbar].slider.value() <= 0.0f;
  if (silent) return {std::move(summary), "~ and M are both down: nothing sounds.", true};
  return {std::move(summary), "16' 8' 4' IV \u00B7 ~ M", false};
}

OrganElement sliders_panel(const VornikelGui& gui) {
  // A const gui still hands out mutable parameters, which the drawbars need in order to edit them.
  VornikelParams& params = gui.params();
  std::vector<OrganElement> column;
  column.push_back(registration_readout(continental_readout(params), ambrisk::geist_mono(toolkit::FontWeight::Medium),
                                        kReadoutSummarySize));
  column.push_back(toolkit::BoxFrame<EditorMessage>(drawbar_groups(params))
                       .width(LengthRule::fill())
                       .height(LengthRule::fill())
                       .align_x(toolkit::Alignment::Center));
  return model_header(gui, "Sliders",
                      OrganColumn(std::move(column))
                          .spacing(ambrisk::ui_px_12())
                          .width(LengthRule::shrink())
                          .height(LengthRule::shrink()));
}

toolkit::BoxFrame<EditorMessage> tone_panel(const VornikelGui& gui) {
  VornikelParams& params = gui.params();
  // Shared by both curves, so the low cut reshapes the flute and the reed together. Edge and Width
  // do not enter the curves.
  const float low_cut_hz = params.low_cut.value();
  std::vector<ambrisk::ToneCurve> curves;
  curves.push_back(
      flute_curve(params.flute_hz.value(), low_cut_hz, flute_level_db(params.sliders[kFluteDrawbar].slider.value())));
  curves.push_back(
      reed_curve(params.reed_tilt.value(), low_cut_hz, reed_level_db(params.sliders[kReedDrawbar].slider.value())));
  std::vector<OrganElement> column;
  column.push_back(
      ambrisk::ToneCurves<EditorMessage>(std::move(curves)).width(LengthRule::fill()).height(LengthRule::fill()));
  column.push_back(knob_row(params));
  return titled_portion_panel("Tone", OrganColumn(std::move(column))
                                          .spacing(ambrisk::ui_px_8())
                                          .width(LengthRule::shrink())
                                          .height(LengthRule::shrink()));
}

}  // namespace vornikel::continental
