#pragma once
// Whole files read and written at once, for the scripts and states the commands take and make.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugin_host {

// The file's bytes; none, with `error` saying why ("cannot read <path>: <reason>").
std::optional<std::string> read_whole_file(const std::string& path, std::string& error);
// Writes `bytes` as the whole file; false, with `error` saying why ("cannot write <path>:
// <reason>"), and no file left behind, when it cannot.
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace plugin_host
