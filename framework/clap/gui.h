#pragma once
#include "framework/clap/abi/gui.h"

namespace framework::clap {

// The gui extension of an instance whose product has an editor. Main thread.
extern const clap_plugin_gui kGui;

}  // namespace framework::clap
