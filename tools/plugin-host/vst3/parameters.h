#pragma once
#include <vector>

#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "tools/plugin-host/loaded_plugin.h"
#include "tools/plugin-host/vst3/host_objects.h"

namespace plugin_host {

// The parameters of an initialised VST3 instance as the host lists them, in the controller's
// order, each in the path of its unit. Main thread.
std::vector<ParameterDescription> vst3_parameters(vst3::IComponent& component, vst3::IEditController& controller);

}  // namespace plugin_host
