#pragma once

// The values the effect panels' visuals and XY pad show: a parameter's live value where a modulation
// route drives it, and the rates and times tempo sync gives at 120 beats per minute (the editor does not
// know the host's tempo). Window thread.

#include <span>

#include "ambrisk/panels/effect_knob_hooks.h"
#include "drevolt/params/fx/delay_params.h"
#include "drevolt/params/fx/fx_controls.h"
#include "framework/params/enum_parameter.h"
#include "framework/params/float_parameter.h"

namespace ambrisk {

inline constexpr float PANEL_TEMPO_BPM = 120.0f;

// The live normalized value as a plain value of the parameter (snapped to its step) when the page gives
// one for the target that drives it among the effect's `controls`, else the parameter's current plain
// value.
float live_plain(const LiveFxValue& live_fx_value, std::span<const drevolt::FxControl> controls,
                 const framework::FloatParameter& parameter);
// The synced rate in Hz while the division is 1..12, else the live rate.
float shown_rate_hz(const LiveFxValue& live_fx_value, std::span<const drevolt::FxControl> controls,
                    const framework::FloatParameter& rate, const framework::EnumParameter& sync);
// The synced delay time in seconds while synced, else the live time.
float shown_delay_time(const LiveFxValue& live_fx_value, std::span<const drevolt::FxControl> controls,
                       const drevolt::DelayParams& delay);

}  // namespace ambrisk
