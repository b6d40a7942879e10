#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/plugin-host/hosted_editor.h"

namespace plugin_host {

// Instances of the first class of a .vst3 bundle with its editor view, one per log, from one load
// of the module; empty with `error` set.
std::vector<std::unique_ptr<HostedEditor>> load_vst3_hosted_editors(const std::string& path,
                                                                    const std::vector<GestureLog*>& logs,
                                                                    std::string& error);

}  // namespace plugin_host
