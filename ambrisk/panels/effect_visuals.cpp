/*
 * Picks the view for an effect kind and fills it from that effect's parameter group. effect_visual
 * is the entry point: it switches on the kind and hands the matching group to one builder. The
 * builders that take a LiveFxValue first list the group's controls, then pass that list to
 * live_plain, shown_rate_hz or shown_delay_time, which use it to find the modulation target of a
 * parameter. Other fields are read straight from their parameters, so a route on them does not
 * show. Views that edit are given the parameters themselves, while the distortion, chorus and
 * flanger views get plain settings only.
 */
#include "ambrisk/panels/effect_visuals.h"

#include <cstdint>
#include <vector>

#include "ambrisk/panels/live_values.h"
#include "ambrisk/panels/sync_toggle.h"
#include "ambrisk/widgets/eq_curve/eq_curve.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

// Phase parameters are divided by this to give turns, so 90 becomes 0.25.
constexpr float kDegreesPerCycle = 360.0f;

// An enumeration's value as one of its `count` variants; anything else as the first.
template <class Enum>
Enum variant_or_first(const framework::EnumParameter& parameter, std::int32_t count) {
  // The range is checked before the cast, so the result is one of the first `count` variants: with
  // a count of 3, a value of 2 is kept while 3 and -1 become 0.
  const std::int32_t value = parameter.value();
  return static_cast<Enum>(value >= 0 && value < count ? value : 0);
}

// Agrees with lfo_shape_wave, which draws the triangle for shape 1 and the sine for other values,
// so the icon and the picture match.
bool is_triangle(const framework::EnumParameter& shape) { return shape.value() == 1; }

// Takes no LiveFxValue, so dist and spread show their own values even under modulation. The view
// receives the address of dist, so the group must outlive it.
toolkit::Element<ParamEdit> rotary_visual(drevolt::RotaryParams& rotary, toolkit::Color accent,
                                          const RotaryMeters& meters) {
  RotaryView view(&rotary.dist, rotary.spread, {rotary.dist.value(), rotary.spread.value()});
  view.colour = accent;
  // Without meters the view's phases stay as constructed.
  if (meters) view.phases = RotorPhases{meters->first, meters->second};
  return view;
}

}  // namespace

DelayTaps delay_taps(drevolt::DelayParams& delay, const LiveFxValue& live_fx_value, toolkit::Color accent) {
  DelayTaps view;
  // Time and feedback are offered for editing together or not at all: under sync the time comes
  // from the division, so dragging it would not move the picture.
  if (!is_synced(delay.sync)) view.echo_params = DelayEchoParams{&delay.time, &delay.fb};
  view.loop_filter_params = DelayLoopFilterParams{&delay.lcut, &delay.hcut};
  view.color = accent;
  // Kept in a local because both lookups below read it through a span, which does not own the
  // list.
  const std::vector<drevolt::FxControl> controls = drevolt::fx_controls(delay);
  // The synced time wins over a live one; modulation of the time shows only when sync gives none.
  view.delay_time = shown_delay_time(live_fx_value, controls, delay);
  view.feedback = live_plain(live_fx_value, controls, delay.fb);
  return view;
}

ReverbEcho reverb_echo(drevolt::ReverbParams& reverb, const LiveFxValue& live_fx_value, toolkit::Color accent) {
  const std::vector<drevolt::FxControl> controls = drevolt::fx_controls(reverb);
  ReverbEcho view;
  view.predelay_param = &reverb.pre;
  view.color = accent;
  view.right_color = ACCENT_CYAN;
  view.size = live_plain(live_fx_value, controls, reverb.size);
  view.damping = live_plain(live_fx_value, controls, reverb.damp);
  // Width and predelay skip the live lookup, unlike size and damping above.
  view.stereo_width = reverb.width.value();
  view.predelay = reverb.pre.value();
  // The count must follow the number of reverb types, three as in REVERB_TYPE_TEXTS; with a
  // smaller count the last type would be drawn as the first.
  view.reverb_type = variant_or_first<drevolt::ReverbType>(reverb.type, 3);
  return view;
}

FilterCurve filter_curve(drevolt::FilterParams& filter, const LiveFxValue& live_fx_value) {
  const std::vector<drevolt::FxControl> controls = drevolt::fx_controls(filter);
  // Filled by position: cutoff, resonance, mode. Only the first two follow modulation.
  return {live_plain(live_fx_value, controls, filter.cutoff), live_plain(live_fx_value, controls, filter.res),
          variant_or_first<drevolt::FxFilterMode>(filter.mode, 4)};
}

DistortionSettings distortion_settings(drevolt::DistortionParams& dist, const LiveFxValue& live_fx_value,
                                       toolkit::Color accent) {
  const std::vector<drevolt::FxControl> controls = drevolt::fx_controls(dist);
  DistortionSettings settings;
  settings.shaper.shape = variant_or_first<drevolt::DistortionShape>(dist.shape, 3);
  settings.shaper.drive = live_plain(live_fx_value, controls, dist.drive);
  settings.shaper.bias = dist.bias.value();
  settings.tone = live_plain(live_fx_value, controls, dist.tone);
  settings.low_cut_hz = dist.lcut.value();
  settings.presence_db = dist.pres.value();
  settings.crossover_hz = dist.xover.value();
  settings.keep = dist.keep.value();
  settings.color = accent;
  return settings;
}

ChorusVoicesSettings chorus_settings(drevolt::ChorusParams& chorus, const LiveFxValue& live_fx_value,
                                     toolkit::Color accent) {
  const std::vector<drevolt::FxControl> controls = drevolt::fx_controls(chorus);
  ChorusVoicesSettings settings;
  // A valid sync division overrides both the rate parameter and its modulation.
  settings.rate_hz = shown_rate_hz(live_fx_value, controls, chorus.rate, chorus.sync);
  settings.depth_ms = live_plain(live_fx_value, controls, chorus.depth);
  settings.delay_ms = chorus.delay.value();
  settings.spread = chorus.spread.value();
  // The setting is in turns, so 180 degrees is passed as 0.5.
  settings.phase = chorus.phase.value() / kDegreesPerCycle;
  settings.tone_hz = chorus.tone.value();
  settings.drift = chorus.drift.value();
  settings.voices = static_cast<std::uint8_t>(chorus.voices.value());
  settings.triangle = is_triangle(chorus.shape);
  settings.color = accent;
  settings.right_color = ACCENT_CYAN;
  return settings;
}

FlangerStereoSettings flanger_settings(drevolt::FlangerParams& flanger, const LiveFxValue& live_fx_value,
                                       toolkit::Color accent) {
  const std::vector<drevolt::FxControl> controls = drevolt::fx_controls(flanger);
  FlangerStereoSettings settings;
  settings.rate_hz = shown_rate_hz(live_fx_value, controls, flanger.rate, flanger.sync);
  settings.depth_ms = live_plain(live_fx_value, controls, flanger.depth);
  settings.delay_ms = flanger.delay.value();
  // Filled by position: feedback, mix, damping. The first two are live, the damping is the
  // parameter's own value.
  settings.comb = {live_plain(live_fx_value, controls, flanger.fb), live_plain(live_fx_value, controls, flanger.mix),
                   flanger.damp.value()};
  settings.phase = flanger.phase.value() / kDegreesPerCycle;
  settings.triangle = is_triangle(flanger.shape);
  settings.color = accent;
  settings.right_color = ACCENT_CYAN;
  return settings;
}

toolkit::Element<ParamEdit> effect_visual(drevolt::FxKind kind, drevolt::FxParams& fx, toolkit::Color accent,
                                          const LiveFxValue& live_fx_value, const RotaryMeters& meters,
                                          const toolkit::Clock& clock) {
  // There is no default case, and each case returns, so only a value matching none of them reaches
  // the return after the switch.
  switch (kind) {
    case drevolt::FxKind::Filter: {
      // The curve is computed from live values, while the cutoff and resonance parameters are
      // passed alongside for editing; the drawn point can therefore differ from the stored values
      // under modulation.
      FilterResponseView view(&fx.filter.cutoff, fx.filter.res, filter_curve(fx.filter, live_fx_value));
      view.colour = accent;
      return view;
    }
    case drevolt::FxKind::Distortion:
      return DistortionCurves<ParamEdit>(distortion_settings(fx.dist, live_fx_value, accent));
    case drevolt::FxKind::Chorus:
      return ChorusVoicesView<ParamEdit>(chorus_settings(fx.chorus, live_fx_value, accent), clock);
    case drevolt::FxKind::Flanger:
      return FlangerStereoView<ParamEdit>(flanger_settings(fx.flanger, live_fx_value, accent), clock);
    case drevolt::FxKind::EQ: {
      EqCurve curve(fx.eq);
      curve.colour = accent;
      return curve;
    }
    case drevolt::FxKind::Rotary:
      return rotary_visual(fx.rotary, accent, meters);
    case drevolt::FxKind::Delay:
      return delay_taps(fx.delay, live_fx_value, accent);
    case drevolt::FxKind::Reverb:
      return reverb_echo(fx.reverb, live_fx_value, accent);
  }
  // Gives the function a result for a kind outside the cases: the rotary picture.
  return rotary_visual(fx.rotary, accent, meters);
}

}  // namespace ambrisk
