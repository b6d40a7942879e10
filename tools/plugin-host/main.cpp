// plugin-host: loads a built plug-in as a host does and prints what it offers; its `render`
// command plays a script of timed notes and controllers through it into a WAV file, and its `gui`
// command hosts its editor.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/plugin-host/command_arguments.h"
#include "tools/plugin-host/commands/command_failure.h"
#include "tools/plugin-host/commands/gui_options.h"
#include "tools/plugin-host/commands/listing.h"
#include "tools/plugin-host/commands/render_command.h"
#include "tools/plugin-host/commands/usage.h"
#include "tools/plugin-host/load_plugin.h"
#include "tools/plugin-host/outputs/stop_signal_cleanup.h"

namespace {

using plugin_host::CommandFailure;

int render(std::span<char* const> args) {
  CommandFailure failure;
  std::optional<plugin_host::RenderOptions> options = plugin_host::parse_render_options(args, failure);
  return options ? plugin_host::run_render(std::move(*options)) : plugin_host::report(failure);
}

int gui(std::span<char* const> args) {
  CommandFailure failure;
  const std::optional<plugin_host::GuiOptions> options = plugin_host::parse_gui_options(args, failure);
  return options ? plugin_host::run_gui(*options) : plugin_host::report(failure);
}

// The plug-in alone; it takes no options.
int list(std::span<char* const> args) {
  std::string path;
  plugin_host::CommandArguments arguments("the listing", args);
  for (std::string_view arg; arguments.next(arg);) arguments.path_or_unknown(arg, path);
  if (!arguments.error().empty()) return plugin_host::report(plugin_host::misused(arguments.error()));
  return plugin_host::list_plugin(path);
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit (ulimit -f), or into a pipe whose reader has gone, then fails as
  // on a full disk, and the command says so and cleans up, instead of the signal ending it with a part
  // of a file (or a temporary) left.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // Ctrl-C, a kill or a closed terminal still ends it, but leaves none of its temporaries behind.
  plugin_host::remove_temporaries_on_stop_signals();
  const std::span<char* const> args(argv + 1, argc > 1 ? static_cast<size_t>(argc - 1) : 0);
  if (args.empty()) {
    std::fputs(plugin_host::usage_text().c_str(), stderr);
    return static_cast<int>(plugin_host::ExitStatus::Misused);
  }
  if (std::ranges::any_of(args, [](const char* arg) { return std::string_view(arg) == "--help"; })) {
    std::fputs(plugin_host::usage_text().c_str(), stdout);
    return static_cast<int>(plugin_host::ExitStatus::Succeeded);
  }
  const std::string_view word = args[0];
  if (word == "render") return render(args.subspan(1));
  if (word == "gui") return gui(args.subspan(1));
  // Any other word is the plug-in to list when it reads as a path; otherwise it is a mistyped
  // command, alone or with more arguments.
  if (!plugin_host::names_a_plugin_file(word)) {
    return plugin_host::report(plugin_host::misused("unknown command \"" + std::string(word) +
                                                    "\": the commands are render and gui (or a plug-in file alone, "
                                                    "to list it)"));
  }
  return list(args);
}
