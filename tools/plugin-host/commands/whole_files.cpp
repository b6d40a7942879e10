/*
 * Reads a file whole into a string, in binary and piece by piece, so its size need not be known;
 * an empty file gives an empty string, not a failure.
 */
#include "tools/plugin-host/commands/whole_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plugin_host {

// A folder opens, so only the read tells it from a file.
std::optional<std::string> read_whole_file(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  // fread returns 0 both at the end and on an error.
  const bool failed = std::ferror(file) != 0;
  // Kept before fclose, which may change errno.
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path + ": " + std::strerror(reason);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace plugin_host
