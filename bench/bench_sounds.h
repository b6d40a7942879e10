#pragma once
// The sounds the plug-in benchmarks render, set through the plug-in's own parameters as a
// host would set them.
#include "src/params/vornikel_params.h"

namespace bench {

// The Compact model with every voice tab and booster down.
void set_compact_all_tabs(vornikel::VornikelParams& params);
// The worst steady case: the Compact with every tab through all eight effects.
void set_worst_steady(vornikel::VornikelParams& params);
// All eight effects on with their mix above 0, each in its costliest setting: the filter,
// distortion Soft, chorus with 4 voices, flanger, delay Tape, reverb Hall, all five EQ bands
// and the rotary at Fast.
void set_every_effect(vornikel::VornikelParams& params);

}  // namespace bench
