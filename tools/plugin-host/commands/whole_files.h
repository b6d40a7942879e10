#pragma once
// Whole files read at once, for the scripts and states the commands take; outputs/output_files.h writes
// the files they make.
#include <optional>
#include <string>

namespace plugin_host {

// The file's bytes; none, with `error` saying why ("cannot read <path>: <reason>").
std::optional<std::string> read_whole_file(const std::string& path, std::string& error);

}  // namespace plugin_host
