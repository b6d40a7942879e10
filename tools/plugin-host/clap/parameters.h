#pragma once
#include <vector>

#include "framework/clap/abi/plugin.h"
#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// The parameters of an initialised CLAP plug-in as the host lists them, in its order; none when it
// offers no params extension. Main thread.
std::vector<ParameterDescription> clap_parameters(const framework::clap::clap_plugin* plugin);

}  // namespace plugin_host
