#pragma once
#include "framework/clap/abi/state.h"

namespace framework::clap {

// The state extension of every instance: the framework's saved state on the host's stream (an
// 8-byte little-endian length, then the JSON). Main thread. A load that succeeds asks the host to
// rescan the values; it does not mark the state dirty, since the host itself brought it.
extern const clap_plugin_state kState;

}  // namespace framework::clap
