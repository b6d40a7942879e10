#pragma once
// Which file a path names, as an open finds it: for telling whether two of a command's paths are one
// file, and where a path's links lead.
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace plugin_host {

// `path` with the links its last part names followed to their end, a dangling one too; the folders on
// the way are left as written, as a rename in them goes where an open does.
std::filesystem::path last_links_followed(const std::filesystem::path& path);

bool same_file(const struct stat& a, const struct stat& b);

// True when `a` and `b` name one file: the same path as an open resolves each (its last part's links
// followed, made absolute, every folder's links followed with `..` taken after them, a missing rest as
// written), or the same device and inode where both exist. Not for a character device (/dev/null),
// which no stream through it can clobber.
bool name_one_file(const std::string& a, const std::string& b);

}  // namespace plugin_host
