#pragma once
#include <memory>
#include <string>

#include "tools/plugin-host/hosted_editor.h"

namespace plugin_host {

// The first plug-in of a .clap file with its gui extension; null with `error` set.
std::unique_ptr<HostedEditor> load_clap_hosted_editor(const std::string& path, GestureLog& log, std::string& error);

}  // namespace plugin_host
