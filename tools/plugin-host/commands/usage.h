#pragma once
#include <string>

namespace plugin_host {

// What plugin-host --help prints: its commands, their options, the script's lines, the gui's
// commands and the exit statuses.
std::string usage_text();

}  // namespace plugin_host
