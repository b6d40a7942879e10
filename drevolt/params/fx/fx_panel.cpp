#include "drevolt/params/fx/fx_panel.h"

#include <algorithm>
#include <array>

namespace drevolt {

namespace {

constexpr size_t kEffectCount = 8;

// Any value above 7 reads as the rotary, the last effect.
size_t effect_index(FxKind effect) { return std::min(static_cast<size_t>(effect), kEffectCount - 1); }

std::vector<FxPanelRow> filter_rows(FilterParams& p) {
  return {{"Cutoff", &p.cutoff, 0}, {"Resonance", &p.res, 1}, {"Mix", &p.mix, 2}};
}

std::vector<FxPanelRow> distortion_rows(DistortionParams& p) {
  return {{"Drive", &p.drive, 3},          {"Tone", &p.tone, 4},
          {"Mix", &p.mix, 5},              {"Bias", &p.bias, kNoModKnob},
          {"Low cut", &p.lcut, kNoModKnob}, {"Presence", &p.pres, kNoModKnob},
          {"Crossover", &p.xover, kNoModKnob}, {"Low keep", &p.keep, kNoModKnob}};
}

std::vector<FxPanelRow> chorus_rows(ChorusParams& p) {
  return {{"Rate", &p.rate, 6},           {"Depth", &p.depth, 7},
          {"Time", &p.delay, kNoModKnob}, {"Mix", &p.mix, 8},
          {"Spread", &p.spread, kNoModKnob}, {"Phase", &p.phase, kNoModKnob},
          {"Tone", &p.tone, kNoModKnob},  {"Drift", &p.drift, kNoModKnob}};
}

std::vector<FxPanelRow> flanger_rows(FlangerParams& p) {
  return {{"Time", &p.delay, kNoModKnob}, {"Feedback", &p.fb, 11},         {"Rate", &p.rate, 9},
          {"Depth", &p.depth, 10},        {"Mix", &p.mix, 12},             {"Phase", &p.phase, kNoModKnob},
          {"Damp", &p.damp, kNoModKnob}};
}

std::vector<FxPanelRow> delay_rows(DelayParams& p) {
  return {{"Time", &p.time, 13},
          {"Feedback", &p.fb, 14},
          {"Low cut", &p.lcut, kNoModKnob},
          {"High cut", &p.hcut, kNoModKnob},
          {"Mix", &p.mix, 15}};
}

std::vector<FxPanelRow> reverb_rows(ReverbParams& p) {
  return {{"Size", &p.size, 16},
          {"Damping", &p.damp, 17},
          {"Width", &p.width, kNoModKnob},
          {"Pre-delay", &p.pre, kNoModKnob},
          {"Mix", &p.mix, 18}};
}

std::vector<FxPanelRow> eq_rows(EqParams& p) {
  return {{"Mid freq", &p.mfreq, 20},      {"Mid gain", &p.mgain, 21},       {"Low", &p.lfreq, kNoModKnob},
          {"Low gain", &p.lgain, 19},      {"Q", &p.mq, kNoModKnob},         {"High", &p.hfreq, kNoModKnob},
          {"High gain", &p.hgain, 22},     {"Low cut", &p.lcut, kNoModKnob}, {"High cut", &p.hcut, kNoModKnob},
          {"Mix", &p.mix, kNoModKnob}};
}

std::vector<FxPanelRow> rotary_rows(RotaryParams& p) {
  return {{"Spread", &p.spread, kNoModKnob},
          {"Distance", &p.dist, kNoModKnob},
          {"Balance", &p.bal, kNoModKnob},
          {"Mix", &p.mix, kNoModKnob}};
}

// The sizes of the row lists above, by FxKind value, so the pad reads a const set.
constexpr std::array<size_t, kEffectCount> kRowCounts = {3, 8, 8, 7, 5, 5, 10, 4};

size_t clamped_row(int32_t value, size_t count) {
  return static_cast<size_t>(std::clamp<int64_t>(value, 0, static_cast<int64_t>(count) - 1));
}

}  // namespace

std::vector<FxPanelRow> fx_panel_params(FxParams& fx, FxKind effect) {
  switch (effect_index(effect)) {
    case 0: return filter_rows(fx.filter);
    case 1: return distortion_rows(fx.dist);
    case 2: return chorus_rows(fx.chorus);
    case 3: return flanger_rows(fx.flanger);
    case 4: return delay_rows(fx.delay);
    case 5: return reverb_rows(fx.reverb);
    case 6: return eq_rows(fx.eq);
    default: return rotary_rows(fx.rotary);
  }
}

std::pair<size_t, size_t> fx_pad_axes(const FxParams& fx, FxKind effect) {
  const size_t count = kRowCounts[effect_index(effect)];
  const FxPadParams& pad = fx.fx_pad[effect_index(effect)];
  const size_t x = clamped_row(static_cast<int32_t>(pad.x.plain()), count);
  size_t y = clamped_row(static_cast<int32_t>(pad.y.plain()), count);
  if (y == x) y = (x + 1) % count;
  return {x, y};
}

}  // namespace drevolt
