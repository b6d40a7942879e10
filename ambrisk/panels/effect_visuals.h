#pragma once

// The live picture of each effect on its panel, fed the values the panel shows: live values where a
// modulation route drives a parameter (its target is the one the effect's controls name), tempo-synced
// rates at 120 beats per minute, plain values elsewhere. The groups are taken mutable only because the
// controls hand out their parameters; nothing here writes them. Window thread.

#include <optional>
#include <utility>

#include "ambrisk/panels/effect_knob_hooks.h"
#include "ambrisk/widgets/chorus_flanger/chorus_voices_view.h"
#include "ambrisk/widgets/chorus_flanger/flanger_stereo_view.h"
#include "ambrisk/widgets/delay_taps/delay_taps.h"
#include "ambrisk/widgets/eq_curve/filter_response_view.h"
#include "ambrisk/widgets/reverb_echo/reverb_echo.h"
#include "ambrisk/widgets/rotary/rotary_view.h"
#include "ambrisk/widgets/tone_curves/distortion_curves.h"
#include "drevolt/params/fx/fx_params.h"
#include "toolkit/input/clock.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

// The rotary's horn and drum phases, in turns, when the rack has them.
using RotaryMeters = std::optional<std::pair<float, float>>;

FilterCurve filter_curve(drevolt::FilterParams& filter, const LiveFxValue& live_fx_value);
DistortionSettings distortion_settings(drevolt::DistortionParams& dist, const LiveFxValue& live_fx_value,
                                       toolkit::Color accent);
ChorusVoicesSettings chorus_settings(drevolt::ChorusParams& chorus, const LiveFxValue& live_fx_value,
                                     toolkit::Color accent);
FlangerStereoSettings flanger_settings(drevolt::FlangerParams& flanger, const LiveFxValue& live_fx_value,
                                       toolkit::Color accent);
// The delay has no echo point while it is tempo-synced.
DelayTaps delay_taps(drevolt::DelayParams& delay, const LiveFxValue& live_fx_value, toolkit::Color accent);
ReverbEcho reverb_echo(drevolt::ReverbParams& reverb, const LiveFxValue& live_fx_value, toolkit::Color accent);

// The visual of the effect; the clock drives the animated ones and outlives the view.
toolkit::Element<ParamEdit> effect_visual(drevolt::FxKind kind, drevolt::FxParams& fx, toolkit::Color accent,
                                          const LiveFxValue& live_fx_value, const RotaryMeters& meters,
                                          const toolkit::Clock& clock);

}  // namespace ambrisk
