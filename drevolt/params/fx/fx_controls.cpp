/*
 * Builds the list of controls for each effect and finds the modulation target behind a parameter.
 * Small helpers fill one row each, layering on one another: a plain control, then a knob with its
 * pad place, then variants that change the kind, label or sync. One overload per effect strings
 * these rows together, and the FxKind overload picks among them. Rows point at the live parameters
 * and at fixed texts, so the parameter set must outlive any list built from it.
 */
#include "drevolt/params/fx/fx_controls.h"

#include <algorithm>
#include <array>

namespace drevolt {

namespace {

using framework::EnumParameter;
using framework::FloatParameter;
using framework::ParameterRef;
using Controls = std::vector<FxControl>;

// In FxFilterMode's value order, as the shape and speed texts follow their enums; reordering an
// enum means reordering its texts too.
constexpr std::array<std::string_view, 4> kFilterModeTexts{"LP", "HP", "BP", "Notch"};
constexpr std::array<std::string_view, 3> kDistortionShapeTexts{"Soft", "Hard", "Fold"};
constexpr std::array<std::string_view, 4> kChorusVoiceTexts{"1", "2", "3", "4"};
constexpr std::array<std::string_view, 3> kRotarySpeedTexts{"Stop", "Slow", "Fast"};
constexpr std::array<std::string_view, 2> kRotaryBrakeTexts{"Run", "Brake"};

// Leaves the pad row empty and the target None, so a control built from this alone stays off the
// pad.
FxControl control(FxControlKind kind, ParameterRef parameter) { return {.kind = kind, .parameter = parameter}; }

// A knob the pad offers under its caption.
FxControl knob(FloatParameter& parameter, std::string_view caption, uint8_t pad_row,
               ModTarget target = ModTarget::None) {
  FxControl row = control(FxControlKind::Knob, parameter);
  row.caption = caption;
  // The pad reads as the caption by default; on_pad_as replaces this afterwards where the two
  // differ.
  row.pad_label = caption;
  row.pad_row = pad_row;
  row.target = target;
  return row;
}

FxControl with_kind(FxControl row, FxControlKind kind) {
  row.kind = kind;
  return row;
}

FxControl bipolar_knob(FloatParameter& parameter, std::string_view caption, uint8_t pad_row,
                       ModTarget target = ModTarget::None) {
  return with_kind(knob(parameter, caption, pad_row, target), FxControlKind::BipolarKnob);
}

FxControl synced_knob(FloatParameter& rate, EnumParameter& sync, std::string_view caption, uint8_t pad_row,
                      ModTarget target) {
  FxControl row = with_kind(knob(rate, caption, pad_row, target), FxControlKind::SyncedKnob);
  // Only the rate takes a pad row and a target; the sync choice travels along as a pointer and has
  // neither.
  row.sync = &sync;
  return row;
}

// The control offered on the pad under a text of its own.
FxControl on_pad_as(FxControl row, std::string_view pad_label) {
  row.pad_label = pad_label;
  return row;
}

FxControl pad_only(FloatParameter& parameter, std::string_view pad_label, uint8_t pad_row,
                   ModTarget target = ModTarget::None) {
  // The knob is built with an empty caption, which also empties its pad label, so on_pad_as has to
  // supply the label.
  return with_kind(on_pad_as(knob(parameter, {}, pad_row, target), pad_label), FxControlKind::PadOnly);
}

FxControl segments(ParameterRef parameter, std::span<const std::string_view> options, float width) {
  FxControl row = control(FxControlKind::Segments, parameter);
  // Keeps a view, not a copy, so the texts must have static lifetime like the arrays above.
  row.options = options;
  row.width = width;
  return row;
}

}  // namespace

// Each list runs left to right as the panel shows it (plain knobs side by side share a line) and ends
// with its pad-only Mix row; the numbers are the pad rows.

Controls fx_controls(FilterParams& p) {
  // An effect's pad rows must run from 0 without gaps or repeats, since fx_panel_params uses them
  // as vector indices. Their number must also match the effect's entry in kRowCounts: 3 here, for
  // rows 0 to 2.
  return {segments(p.mode, kFilterModeTexts, 180.0f),
          knob(p.cutoff, "Cutoff", 0, ModTarget::FxFilterCutoff),
          knob(p.res, "Resonance", 1, ModTarget::FxFilterResonance),
          pad_only(p.mix, "Mix", 2, ModTarget::FxFilterMix)};
}

Controls fx_controls(DistortionParams& p) {
  // Pad numbers don't follow panel order: Mix stands last here yet holds row 2, and Bias starts at
  // 3. Renumbering would point saved pads at other parameters, so a new row takes the next free
  // number, 8.
  return {knob(p.drive, "Drive", 0, ModTarget::FxDistDrive),
          knob(p.tone, "Tone", 1, ModTarget::FxDistTone),
          segments(p.shape, kDistortionShapeTexts, 150.0f),
          knob(p.bias, "Bias", 3), knob(p.lcut, "Low cut", 4), knob(p.pres, "Presence", 5),
          knob(p.xover, "Crossover", 6), knob(p.keep, "Low keep", 7),
          pad_only(p.mix, "Mix", 2, ModTarget::FxDistMix)};
}

Controls fx_controls(ChorusParams& p) {
  return {synced_knob(p.rate, p.sync, "Rate", 0, ModTarget::FxChorusRate),
          knob(p.depth, "Depth", 1, ModTarget::FxChorusDepth),
          knob(p.delay, "Time", 2),
          segments(p.voices, kChorusVoiceTexts, 96.0f),
          knob(p.spread, "Spread", 4),
          control(FxControlKind::LfoShape, p.shape),
          knob(p.phase, "Phase", 5), knob(p.tone, "Tone", 6), knob(p.drift, "Drift", 7),
          pad_only(p.mix, "Mix", 3, ModTarget::FxChorusMix)};
}

Controls fx_controls(FlangerParams& p) {
  // Time and Feedback hold rows 0 and 1, the pad's default axes, although Rate and Depth come
  // first on the panel.
  return {synced_knob(p.rate, p.sync, "Rate", 2, ModTarget::FxFlangerRate),
          knob(p.depth, "Depth", 3, ModTarget::FxFlangerDepth),
          knob(p.delay, "Time", 0),
          bipolar_knob(p.fb, "Feedback", 1, ModTarget::FxFlangerFeedback),
          control(FxControlKind::LfoShape, p.shape),
          knob(p.phase, "Phase", 5), knob(p.damp, "Damp", 6),
          pad_only(p.mix, "Mix", 4, ModTarget::FxFlangerMix)};
}

Controls fx_controls(DelayParams& p) {
  return {control(FxControlKind::ModelPicker, p.type),
          synced_knob(p.time, p.sync, "Time", 0, ModTarget::FxDelayTime),
          knob(p.fb, "Feedback", 1, ModTarget::FxDelayFeedback),
          on_pad_as(knob(p.lcut, "Low Cut", 2), "Low cut"),
          on_pad_as(knob(p.hcut, "High Cut", 3), "High cut"),
          pad_only(p.mix, "Mix", 4, ModTarget::FxDelayMix)};
}

Controls fx_controls(ReverbParams& p) {
  return {control(FxControlKind::ModelPicker, p.type),
          knob(p.size, "Size", 0, ModTarget::FxReverbSize),
          knob(p.damp, "Damping", 1, ModTarget::FxReverbDamp),
          knob(p.width, "Width", 2), knob(p.pre, "Pre-delay", 3),
          pad_only(p.mix, "Mix", 4, ModTarget::FxReverbMix)};
}

Controls fx_controls(EqParams& p) {
  // Rows 0 and 1 go to the mid band, so a fresh pad moves its frequency and gain.
  return {knob(p.lcut, "Low cut", 7), knob(p.lfreq, "Low", 2),
          knob(p.lgain, "Low gain", 3, ModTarget::FxEqLowGain),
          on_pad_as(knob(p.mfreq, "Mid", 0, ModTarget::FxEqMidFreq), "Mid freq"),
          knob(p.mgain, "Mid gain", 1, ModTarget::FxEqMidGain),
          knob(p.mq, "Q", 4), knob(p.hfreq, "High", 5),
          knob(p.hgain, "High gain", 6, ModTarget::FxEqHighGain),
          knob(p.hcut, "High cut", 8),
          pad_only(p.mix, "Mix", 9)};
}

Controls fx_controls(RotaryParams& p) {
  return {segments(p.speed, kRotarySpeedTexts, 150.0f),
          segments(p.brake, kRotaryBrakeTexts, 110.0f),
          knob(p.dist, "Distance", 1), knob(p.spread, "Spread", 0),
          bipolar_knob(p.bal, "Balance", 2),
          pad_only(p.mix, "Mix", 3)};
}

Controls fx_controls(FxParams& fx, FxKind effect) {
  switch (effect) {
    case FxKind::Filter: return fx_controls(fx.filter);
    case FxKind::Distortion: return fx_controls(fx.dist);
    case FxKind::Chorus: return fx_controls(fx.chorus);
    case FxKind::Flanger: return fx_controls(fx.flanger);
    case FxKind::Delay: return fx_controls(fx.delay);
    case FxKind::Reverb: return fx_controls(fx.reverb);
    case FxKind::EQ: return fx_controls(fx.eq);
    // Also catches values outside the enum, so there is always a list to return.
    default: return fx_controls(fx.rotary);
  }
}

ModTarget fx_control_target(std::span<const FxControl> controls, const framework::Parameter& parameter) {
  // Matches by address, so the parameter must belong to the same set the controls were built from.
  // A synced knob matches on its rate alone: asking for the chorus sync gives None.
  const auto row = std::ranges::find_if(
      controls, [&parameter](const FxControl& control) { return &control.parameter.parameter() == &parameter; });
  return row == controls.end() ? ModTarget::None : row->target;
}

}  // namespace drevolt
