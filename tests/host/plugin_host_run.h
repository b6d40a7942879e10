#pragma once
// plugin-host run to its end, for the tests of its command line: through the shell with its output
// and errors together, or directly with them apart.
#include <sys/resource.h>
#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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

struct DirectRun {
  int status = -1;  // as waitpid gives it
  std::string standard_output;
  std::string standard_error;
  long peak_memory_kb = 0;  // the most resident memory it held
};

// What a direct run's plugin-host is held to.
struct ChildLimits {
  // Its files may not grow past this many bytes (RLIMIT_FSIZE).
  std::optional<rlim_t> file_bytes_limit{};
  // It runs as this user and group, which a test run by root may give it.
  std::optional<uid_t> user{};
  gid_t group = 0;
  // It runs in this mount namespace (a descriptor of /proc/<pid>/ns/mnt), which a test run by root may
  // enter.
  std::optional<int> mount_namespace{};
  // It runs without this capability, dropped from its bounding set, so that root's exec does not
  // give it back.
  std::optional<int> dropped_capability{};
};

// plugin-host started without a shell, each argument a word as it is, with SIGXFSZ at its default
// whatever this process does with it, as a shell starts a program: what a write past a file-size
// limit does is then the program's own doing.
DirectRun run_host_directly(const std::vector<std::string>& arguments, const ChildLimits& limits = {});

}  // namespace plugin_host::testing
