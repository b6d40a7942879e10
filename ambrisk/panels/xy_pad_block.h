#pragma once

// The XY pad of an effect panel between its two axis selectors: Y above, X below, in a pad stack that
// keeps the pad square and at most 240 pixels. The axes are two different panel rows; the pad shows
// their live values where a route drives them, and its wheel steps the effect's Mix. Window thread.

#include "ambrisk/panels/effect_knob_hooks.h"
#include "drevolt/params/fx/fx_params.h"
#include "toolkit/paint/color.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

framework::FloatParameter& effect_mix(drevolt::FxParams& fx, drevolt::FxKind kind);

toolkit::Element<ParamEdit> xy_pad_block(drevolt::FxParams& fx, drevolt::FxKind kind, toolkit::Color accent,
                                         const LiveFxValue& live_fx_value);

}  // namespace ambrisk
