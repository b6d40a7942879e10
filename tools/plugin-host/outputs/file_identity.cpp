#include "tools/plugin-host/outputs/file_identity.h"

#include <system_error>

namespace plugin_host {
namespace {

// As the system's own lookup allows (Linux's MAXSYMLINKS): more is a loop.
constexpr int kMostLinks = 40;

// The path an open of `path` reaches. The kernel takes `..` after following the link before it, so a
// lexical normal form would tell two spellings of one file apart.
std::filesystem::path as_opened(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(last_links_followed(path), failed);
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
  return failed ? absolute.lexically_normal() : resolved;
}

}  // namespace

std::filesystem::path last_links_followed(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  std::error_code failed;
  for (int hops = 0; hops < kMostLinks && std::filesystem::is_symlink(std::filesystem::symlink_status(at, failed));
       ++hops) {
    const std::filesystem::path link = std::filesystem::read_symlink(at, failed);
    if (failed) break;
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  return at;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool name_one_file(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  const bool both_there = ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0;
  // A device such as /dev/null takes and gives any number of streams: naming it twice clobbers nothing.
  if (both_there && same_file(first, second) && S_ISCHR(first.st_mode)) return false;
  return (both_there && same_file(first, second)) || as_opened(a) == as_opened(b);
}

}  // namespace plugin_host
