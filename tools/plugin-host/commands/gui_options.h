#pragma once
#include <optional>
#include <span>

#include "tools/plugin-host/commands/command_failure.h"
#include "tools/plugin-host/gui.h"

namespace plugin_host {

// The gui command's options after its word; a misuse naming the first mistake.
std::optional<GuiOptions> parse_gui_options(std::span<char* const> args, CommandFailure& failure);

}  // namespace plugin_host
