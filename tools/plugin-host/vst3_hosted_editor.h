#pragma once
#include <memory>
#include <string>

#include "tools/plugin-host/hosted_editor.h"

namespace plugin_host {

// The first class of a .vst3 bundle with its editor view; null with `error` set.
std::unique_ptr<HostedEditor> load_vst3_hosted_editor(const std::string& path, GestureLog& log, std::string& error);

}  // namespace plugin_host
