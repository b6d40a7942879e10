#include "tools/plugin-host/outputs/output_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/plugin-host/outputs/caller_rights.h"
#include "tools/plugin-host/outputs/file_identity.h"

namespace plugin_host {
namespace {

std::string folder_of(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

bool is_standard_output(const struct stat& file) {
  struct stat output {};
  return ::fstat(STDOUT_FILENO, &output) == 0 && same_file(output, file);
}

// A folder takes a new file when it can be written and searched.
bool takes_new_files(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// The regular file `seen` at `target` can be replaced by a rename that keeps all it had: its one name,
// its owner and group.
bool replaceable(const struct stat& seen, const std::string& target) {
  const std::string folder = folder_of(target);
  struct stat folder_seen {};
  return seen.st_nlink == 1 && takes_new_files(folder) && ::stat(folder.c_str(), &folder_seen) == 0 &&
         may_rename_over(seen, folder_seen) && may_give_owner_of(seen);
}

}  // namespace

std::optional<OutputFile> plan_output(const std::string& path, std::string& error) {
  OutputFile file{.path = path, .target = path};
  const auto refuse = [&](int failure) -> std::optional<OutputFile> {
    error = "cannot create " + path + ": " + std::strerror(failure);
    return std::nullopt;
  };
  struct stat seen {};
  if (::stat(path.c_str(), &seen) != 0) {
    if (errno != ENOENT) return refuse(errno);
    // A missing path, or a link to one: the file is made where the link ends, in a folder that must
    // be there.
    file.target = last_links_followed(path).string();
    if (!takes_new_files(folder_of(file.target))) return refuse(errno);
    return file;
  }
  file.standard_output = is_standard_output(seen);
  if (S_ISDIR(seen.st_mode)) return refuse(EISDIR);
  if (::access(path.c_str(), W_OK) != 0) return refuse(errno);
  file.in_place = true;
  file.regular = S_ISREG(seen.st_mode);
  if (!file.regular) return file;
  // A link that ends elsewhere than the file opened (/proc/self/fd/1 of a file since removed) is
  // written in place as well.
  const std::string target = last_links_followed(path).string();
  struct stat at_target {};
  if (::stat(target.c_str(), &at_target) != 0 || !same_file(at_target, seen) || !replaceable(seen, target)) {
    return file;
  }
  file.target = target;
  file.in_place = false;
  file.mode = seen.st_mode;
  file.owner = seen.st_uid;
  file.group = seen.st_gid;
  return file;
}

}  // namespace plugin_host
