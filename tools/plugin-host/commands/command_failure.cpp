/*
 * Sends a failed command's message to standard error and turns its status, unchanged in value,
 * into the exit code.
 */
#include "tools/plugin-host/commands/command_failure.h"

#include <cstdio>

namespace plugin_host {

int report(const CommandFailure& failure) {
  std::fprintf(stderr, "plugin-host: %s\n", failure.message.c_str());
  if (failure.status == ExitStatus::Misused) std::fputs("plugin-host --help prints the usage\n", stderr);
  return static_cast<int>(failure.status);
}

}  // namespace plugin_host
