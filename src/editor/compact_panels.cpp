/*
 * Builds the Compact model's two editor panels, Voices and Tone, from the plug-in's parameters.
 * The Voices panel puts a text readout of the registration above the voice tabs, the booster tabs
 * and the bass control; the MTB On tab decides which group the readout describes and whether the
 * voice tabs are shown as resting. The Tone panel places two plots above four knobs. Readouts and
 * plots are computed from parameter values read while the panel is being built, whereas the
 * controls receive the parameters themselves.
 */
#include "src/editor/compact_panels.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/tone_curves/tone_curves.h"
#include "drevolt/synthesis/compact/compact_voicing.h"
#include "src/editor/organ_controls.h"
#include "src/editor/organ_tone_curves.h"
#include "src/editor/vornikel_gui.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/widgets/text_label.h"

namespace vornikel::compact {

namespace {

using toolkit::LengthRule;

// A line break makes a two-line label; the readout joins the lines with " + ".
constexpr std::array<std::string_view, drevolt::kVoiceTabs> kVoiceTabLabels{
    "Bass 16'", "Strings 16'\nFlute 8'", "Oboe 8'", "Trumpet 8'", "Strings 8'\nFlute 4'", "Piccolo 4'", "Strings 4'"};
// The order must match params.mtbs, since labels and parameters are paired by index. The footages
// come first, because booster_readout treats the first kBoosterFootages entries as such.
constexpr std::array<std::string_view, drevolt::kBoosterTabs> kBoosterTabLabels{"16'", "8'", "4'", "All\nBooster",
                                                                                "MTB\nOn"};
constexpr std::size_t kBoosterFootages = 3;
constexpr toolkit::Color kBoosterTabColour{0.3f, 0.62f, 0.38f, 1.0f};
constexpr float kReadoutSummarySize = 14.0f;
constexpr float kBassControlWidth = 150.0f;
constexpr float kHintSize = 11.0f;

bool booster_on(const VornikelParams& params) { return params.mtbs[drevolt::kBoosterOnTab].mtb.value(); }

// "Strings 8'\nFlute 4'" becomes "Strings 8' + Flute 4'", so a two-line tab label fits the
// one-line summary.
std::string one_line(std::string_view label) {
  std::string line;
  for (char c : label) {
    if (c == '\n') {
      line += " + ";
    } else {
      line += c;
    }
  }
  return line;
}

// Joins the footage tabs that are down: 16' and 4' give "Booster 16' 4'", and All Booster then
// appends " · All". The last field is true when the treble is silent.
RegistrationReadout booster_readout(const VornikelParams& params) {
  std::string footages;
  for (std::size_t i = 0; i < kBoosterFootages; ++i) {
    if (!params.mtbs[i].mtb.value()) continue;
    // The space goes before each footage, which also separates the first one from the word
    // "Booster".
    footages += ' ';
    footages += kBoosterTabLabels[i];
  }
  // All Booster is not a footage, so with that tab down but no 16', 8' or 4' the readout still
  // reports silence.
  if (footages.empty()) {
    return {"Booster, no footage", "MTB On with no 16', 8' or 4' tab: the treble is silent.", true};
  }
  std::string summary = "Booster" + footages;
  if (params.mtbs[drevolt::kAllBoosterTab].mtb.value()) summary += " \u00B7 All";
  return {std::move(summary), "MTB On: the Booster replaces the voice tabs.", false};
}

RegistrationReadout voice_tab_readout(const VornikelParams& params) {
  std::string summary;
  for (std::size_t i = 0; i < kVoiceTabLabels.size(); ++i) {
    if (!params.tabs[i].tab.value()) continue;
    // The separator goes in only once there is text before it. Tabs 0 and 4 give "Bass 16' ·
    // Strings 8' + Flute 4'", where the dot parts tabs and the plus joins the voices of one tab.
    if (!summary.empty()) summary += " \u00B7 ";
    summary += one_line(kVoiceTabLabels[i]);
  }
  if (summary.empty()) return {"No voice tabs down", "No tab is down: the treble is silent.", true};
  return {std::move(summary), "Voice tabs, at the footages their names give.", false};
}

OrganElement dim_text(std::string_view text) {
  return toolkit::TextLabel<EditorMessage>(std::string(text))
      .size(kHintSize)
      .line_height(ambrisk::TEXT_LINE_HEIGHT)
      .color(ambrisk::TEXT_DIM);
}

OrganElement shrinking_row(std::vector<OrganElement> children, float spacing) {
  return toolkit::HStack<EditorMessage>(std::move(children))
      .spacing(spacing)
      .width(LengthRule::shrink())
      .height(LengthRule::shrink());
}

OrganElement column(std::vector<OrganElement> children, float spacing) {
  return OrganColumn(std::move(children)).spacing(spacing);
}

OrganElement voice_tab_block(VornikelParams& params) {
  // Resting affects how the block is built and writes no parameter, so the voice tabs keep their
  // settings for when MTB On is released.
  const bool resting = booster_on(params);
  std::vector<OrganElement> heading;
  // The label's frame fills the spare width, which pushes the resting hint to the far end of the
  // heading.
  heading.push_back(toolkit::BoxFrame<EditorMessage>(mono_label("Voice tabs")).width(LengthRule::fill()));
  if (resting) heading.push_back(dim_text("resting while MTB On is down"));
  std::vector<OrganElement> tabs;
  for (std::size_t i = 0; i < kVoiceTabLabels.size(); ++i) {
    tabs.push_back(organ_toggle(params.tabs[i].tab, kVoiceTabLabels[i], kIvory, resting));
  }
  std::vector<OrganElement> block;
  block.push_back(toolkit::HStack<EditorMessage>(std::move(heading)).spacing(0.0f));
  block.push_back(shrinking_row(std::move(tabs), ambrisk::ui_px_6()));
  return column(std::move(block), ambrisk::ui_px_12());
}

OrganElement booster_and_bass(VornikelParams& params) {
  std::vector<OrganElement> boosters;
  for (std::size_t i = 0; i < kBoosterTabLabels.size(); ++i) {
    boosters.push_back(organ_toggle(params.mtbs[i].mtb, kBoosterTabLabels[i], kBoosterTabColour));
  }
  std::vector<OrganElement> booster_group;
  booster_group.push_back(mono_label("Multi-Tone Booster"));
  booster_group.push_back(toolkit::HStack<EditorMessage>(std::move(boosters)).spacing(ambrisk::ui_px_6()));
  std::vector<OrganElement> bass_control;
  // The order p, mf, f follows the values 0, 1 and 2 as bass_level_of in current_sound.cpp reads
  // them; reordering the labels alone would make the control name the wrong level.
  bass_control.push_back(organ_segmented(params.bass_level, {"p", "mf", "f"}, LengthRule::fixed(kBassControlWidth)));
  std::vector<OrganElement> bass_group;
  bass_group.push_back(mono_label("Manual bass"));
  bass_group.push_back(column(std::move(bass_control), ambrisk::ui_px_8()));
  std::vector<OrganElement> row;
  row.push_back(portion_box(5, column(std::move(booster_group), ambrisk::ui_px_8())));
  row.push_back(portion_box(2, column(std::move(bass_group), ambrisk::ui_px_8())));
  return shrinking_row(std::move(row), ambrisk::ui_px(20.0f));
}

OrganElement knob_row(VornikelParams& params) {
  std::vector<OrganElement> row;
  // Pointers let the loop hand organ_knob the parameters themselves, not copies. The array's order
  // is the order on screen.
  const std::array<std::pair<framework::FloatParameter*, std::string_view>, 4> knobs{{
      {&params.c_round, "Round"},
      {&params.c_sharp_shift, "Sharp"},
      {&params.c_pulse, "Width"},
      {&params.c_mtb_sharp, "Booster"},
  }};
  for (const auto& [parameter, caption] : knobs) {
    // A spacer precedes each knob but the first, so four knobs get three gaps and the row's own
    // spacing stays 0.
    if (!row.empty()) row.push_back(toolkit::Spacer<EditorMessage>::horizontal());
    row.push_back(organ_knob(*parameter, caption));
  }
  return shrinking_row(std::move(row), 0.0f);
}

// Fills both directions, so the two plots in tone_panel take up the height that the labels and
// knobs leave.
OrganElement plot(std::vector<ambrisk::ToneCurve> curves) {
  return ambrisk::ToneCurves<EditorMessage>(std::move(curves)).width(LengthRule::fill()).height(LengthRule::fill());
}

}  // namespace

// MTB On alone makes the choice: voice tabs that are down go unmentioned while it is on, even if
// no booster footage is selected.
RegistrationReadout compact_readout(const VornikelParams& params) {
  return booster_on(params) ? booster_readout(params) : voice_tab_readout(params);
}

OrganElement voices_panel(const VornikelGui& gui) {
  // The gui is const, yet params() gives a mutable reference, which the controls need to change
  // values.
  VornikelParams& params = gui.params();
  std::vector<OrganElement> content;
  content.push_back(
      registration_readout(compact_readout(params), ambrisk::geist(toolkit::FontWeight::Medium), kReadoutSummarySize));
  content.push_back(voice_tab_block(params));
  content.push_back(booster_and_bass(params));
  return model_header(gui, "Voices", OrganColumn(std::move(content)).spacing(ambrisk::ui_px_12()));
}

toolkit::BoxFrame<EditorMessage> tone_panel(const VornikelGui& gui) {
  VornikelParams& params = gui.params();
  std::vector<OrganElement> content;
  content.push_back(mono_label("Filter rows"));
  // The first plot depends on Round and the second on Sharp; the Width and Booster knobs do not
  // feed either curve.
  content.push_back(plot(octave_tone_curves(params.c_round.value())));
  content.push_back(mono_label("Sharp voices"));
  content.push_back(plot(resonator_curves(params.c_sharp_shift.value())));
  content.push_back(knob_row(params));
  // On two lines: in one it runs past the panel's 260 pixels.
  content.push_back(dim_text("The mod wheel is the knee lever:\nit adds to Booster."));
  return titled_portion_panel("Tone", OrganColumn(std::move(content)).spacing(ambrisk::ui_px_8()));
}

}  // namespace vornikel::compact
