#pragma once
// Where a plug-in file is loaded, and its standard chosen. Every loader reads the path alike:
// trailing slashes dropped, a bare name ("Vornikel.clap") taken as the file in the current folder,
// the standard chosen by the ending.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plugin-host/hosted_editor.h"
#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// Whether a word of the command line is a plug-in's path rather than a command: it holds a '/', or
// its name ends as a standard this host knows does (".clap", ".vst3").
bool names_a_plugin_file(std::string_view word);
// Loads a plug-in file by the standard its name says (".clap" or a ".vst3" bundle); null with `error` set otherwise.
std::unique_ptr<LoadedPlugin> load_plugin(const std::string& path, std::string& error);
// Loads the first plug-in of a .clap file or a .vst3 bundle; null with `error` set.
std::unique_ptr<HostedEditor> load_hosted_editor(const std::string& path, GestureLog& log, std::string& error);
// As a host with several instances of one plug-in: the file is loaded once, and one instance is
// made for each log, in order. Empty, with `error` set, when the file or any instance fails.
std::vector<std::unique_ptr<HostedEditor>> load_hosted_editors(const std::string& path,
                                                               const std::vector<GestureLog*>& logs,
                                                               std::string& error);

}  // namespace plugin_host
