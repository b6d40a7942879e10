#include "ambrisk/panels/effect_controls.h"

#include "ambrisk/panels/model_picker.h"

namespace ambrisk {

namespace {

using Controls = std::vector<EffectControl>;

KnobControl plain(framework::FloatParameter& parameter, std::string_view caption, bool bipolar = false) {
  return {&parameter, caption, drevolt::kNoModKnob, bipolar};
}
KnobControl modulated(framework::FloatParameter& parameter, std::string_view caption, std::uint8_t knob_index,
                      bool bipolar = false) {
  return {&parameter, caption, knob_index, bipolar};
}

Controls filter_controls(drevolt::FilterParams& p) {
  return {SegmentsControl{p.mode, {"LP", "HP", "BP", "Notch"}, 180.0f}, modulated(p.cutoff, "Cutoff", 0),
          modulated(p.res, "Resonance", 1)};
}

Controls distortion_controls(drevolt::DistortionParams& p) {
  return {modulated(p.drive, "Drive", 3),  modulated(p.tone, "Tone", 4),
          SegmentsControl{p.shape, {"Soft", "Hard", "Fold"}, 150.0f},
          plain(p.bias, "Bias"),           plain(p.lcut, "Low cut"),
          plain(p.pres, "Presence"),       plain(p.xover, "Crossover"),
          plain(p.keep, "Low keep")};
}

Controls chorus_controls(drevolt::ChorusParams& p) {
  return {SyncControl{&p.rate, &p.sync, "Rate", 6},
          modulated(p.depth, "Depth", 7),
          plain(p.delay, "Time"),
          SegmentsControl{p.voices, {"1", "2", "3", "4"}, 96.0f},
          plain(p.spread, "Spread"),
          ShapeControl{&p.shape},
          plain(p.phase, "Phase"),
          plain(p.tone, "Tone"),
          plain(p.drift, "Drift")};
}

Controls flanger_controls(drevolt::FlangerParams& p) {
  return {SyncControl{&p.rate, &p.sync, "Rate", 9},
          modulated(p.depth, "Depth", 10),
          plain(p.delay, "Time"),
          modulated(p.fb, "Feedback", 11, true),
          ShapeControl{&p.shape},
          plain(p.phase, "Phase"),
          plain(p.damp, "Damp")};
}

Controls delay_controls(drevolt::DelayParams& p) {
  return {ModelControl{&p.type, DELAY_MODE_TEXTS}, SyncControl{&p.time, &p.sync, "Time", 13},
          modulated(p.fb, "Feedback", 14), plain(p.lcut, "Low Cut"), plain(p.hcut, "High Cut")};
}

Controls reverb_controls(drevolt::ReverbParams& p) {
  return {ModelControl{&p.type, REVERB_TYPE_TEXTS}, modulated(p.size, "Size", 16), modulated(p.damp, "Damping", 17),
          plain(p.width, "Width"), plain(p.pre, "Pre-delay")};
}

Controls eq_controls(drevolt::EqParams& p) {
  return {plain(p.lcut, "Low cut"),        plain(p.lfreq, "Low"),       modulated(p.lgain, "Low gain", 19),
          modulated(p.mfreq, "Mid", 20),   modulated(p.mgain, "Mid gain", 21), plain(p.mq, "Q"),
          plain(p.hfreq, "High"),          modulated(p.hgain, "High gain", 22), plain(p.hcut, "High cut")};
}

Controls rotary_controls(drevolt::RotaryParams& p) {
  return {SegmentsControl{p.speed, {"Stop", "Slow", "Fast"}, 150.0f},
          SegmentsControl{p.brake, {"Run", "Brake"}, 110.0f},
          plain(p.dist, "Distance"), plain(p.spread, "Spread"), plain(p.bal, "Balance", true)};
}

}  // namespace

std::vector<EffectControl> effect_controls(drevolt::FxParams& fx, drevolt::FxKind kind) {
  switch (kind) {
    case drevolt::FxKind::Filter: return filter_controls(fx.filter);
    case drevolt::FxKind::Distortion: return distortion_controls(fx.dist);
    case drevolt::FxKind::Chorus: return chorus_controls(fx.chorus);
    case drevolt::FxKind::Flanger: return flanger_controls(fx.flanger);
    case drevolt::FxKind::Delay: return delay_controls(fx.delay);
    case drevolt::FxKind::Reverb: return reverb_controls(fx.reverb);
    case drevolt::FxKind::EQ: return eq_controls(fx.eq);
    case drevolt::FxKind::Rotary: return rotary_controls(fx.rotary);
  }
  return {};
}

}  // namespace ambrisk
