#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/plugin-host/hosted_editor.h"

namespace plugin_host {

// Instances of the first plug-in of a .clap file with its gui extension, one per log, from one
// load of the file; empty with `error` set.
std::vector<std::unique_ptr<HostedEditor>> load_clap_hosted_editors(const std::string& path,
                                                                    const std::vector<GestureLog*>& logs,
                                                                    std::string& error);

}  // namespace plugin_host
