#pragma once
#include <cstdint>

#include "framework/clap/abi/params.h"
#include "framework/params/parameter.h"

namespace framework::clap {

// The params extension of every instance, over the instance's ParameterServices: ids are the
// numeric ids, values plain, the module is the group path. Main thread, but flush (see
// PluginWrapper::flush).
extern const clap_plugin_params kParams;

// The CLAP flags of a parameter of `kind` with the framework's `flags`.
uint32_t clap_param_flags(ParameterKind kind, uint32_t flags);

}  // namespace framework::clap
