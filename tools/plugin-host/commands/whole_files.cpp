#include "tools/plugin-host/commands/whole_files.h"

#include <cerrno>
#include <cstdint>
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
  const bool failed = std::ferror(file) != 0;
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path + ": " + std::strerror(reason);
    return std::nullopt;
  }
  return bytes;
}

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  const int reason = errno;
  if (std::fclose(file) == 0 && written) return true;
  error = "cannot write " + path + ": " + std::strerror(written ? errno : reason);
  std::remove(path.c_str());
  return false;
}

}  // namespace plugin_host
