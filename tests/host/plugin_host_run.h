#pragma once
// plugin-host run to its end through the shell, for the tests of its command line.
#include <cstdio>
#include <string>

namespace plugin_host::testing {

struct HostRun {
  int status = -1;
  std::string output;  // standard output and error together
};

// `arguments` are shell words, quoted as a shell wants them. It runs in `folder` when one is given.
inline HostRun run_host(const std::string& arguments, const std::string& folder = "") {
  const std::string command =
      (folder.empty() ? "" : "cd '" + folder + "' && ") + VORNIKEL_PLUGIN_HOST + " " + arguments + " 2>&1";
  HostRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[256];
  for (size_t got; (got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;) run.output.append(chunk, got);
  run.status = ::pclose(pipe);
  return run;
}

}  // namespace plugin_host::testing
