#pragma once
#include <optional>

#include "drevolt/params/fx/delay_params.h"

namespace drevolt {

// The delay time the "sync" division gives at `tempo_bpm`, in seconds, clamped into the time
// parameter's range; none when sync is off. A tempo below 1 or NaN counts as 1. Pure: the audio
// thread per sample and the editor's delay panel.
std::optional<float> synced_delay_time(const DelayParams& delay, float tempo_bpm);

}  // namespace drevolt
