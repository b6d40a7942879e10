#include "tools/plugin-host/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/standalone/write_all.h"

namespace plugin_host {
namespace {

// As the system's own lookup allows (Linux's MAXSYMLINKS): more is a loop.
constexpr int kMostLinks = 40;

std::string reason(int errno_value) { return std::strerror(errno_value); }

// `path` with the links its last part names followed to their end; the folders on the way are left
// as they are, as a rename in them goes where an open does.
std::filesystem::path followed_links(const std::filesystem::path& path) {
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

std::string folder_of(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool is_standard_output(const struct stat& file) {
  struct stat output {};
  return ::fstat(STDOUT_FILENO, &output) == 0 && same_file(output, file);
}

// A folder takes a new file, and a rename, when it can be written and searched.
bool takes_new_files(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// All of `bytes` at the file's offset; false, with errno set, when a write fails.
bool write_bytes(int fd, std::span<const uint8_t> bytes) {
  return framework::write_all(fd, bytes.data(), bytes.size()) == bytes.size();
}

// Closes `fd` after `written`; false, with errno set, when either failed.
bool close_after(int fd, bool written) {
  const int failure = errno;
  if (::close(fd) != 0 && written) return false;
  errno = failure;
  return written;
}

// A new file beside the output's target, with a short name of its own (the target's name may be as
// long as a folder allows); -1 with errno set when none can be made.
int create_temporary(const OutputFile& file, std::string& temporary) {
  const std::filesystem::path folder = std::filesystem::path(file.target).parent_path();
  const std::string stem = ".plugin-host-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    temporary = (folder / (stem + std::to_string(attempt) + ".tmp")).string();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 99) return fd;
  }
}

// The replaced file's owner where this process may give it (root), and its mode.
bool keep_owner_and_mode(int fd, const OutputFile& file) {
  if (!file.replaces) return true;
  if (file.owner != ::geteuid() || file.group != ::getegid()) (void)::fchown(fd, file.owner, file.group);
  return ::fchmod(fd, file.mode & 07777) == 0;
}

// The output's bytes in a temporary file beside it, on the disk before it is renamed into place;
// false, with errno set and no temporary left, when it cannot be written.
bool write_temporary(const Output& output, std::string& temporary) {
  const int fd = create_temporary(output.file, temporary);
  if (fd < 0) {
    temporary.clear();  // a name this did not make
    return false;
  }
  const bool written = keep_owner_and_mode(fd, output.file) && write_bytes(fd, output.bytes) && ::fsync(fd) == 0;
  if (close_after(fd, written)) return true;
  const int failure = errno;
  ::unlink(temporary.c_str());
  temporary.clear();
  errno = failure;
  return false;
}

// The file's own bytes overwritten from its start. A regular file first takes its new length, so
// that a full disk or a file-size limit refuses the write before any byte of it changes, and ends
// where the new bytes do.
bool write_in_place(const Output& output) {
  const int fd = ::open(output.file.target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat seen {};
  if (::fstat(fd, &seen) != 0) return close_after(fd, false);
  const auto length = static_cast<off_t>(output.bytes.size());
  if (S_ISREG(seen.st_mode) && length > seen.st_size) {
    const int refused = ::posix_fallocate(fd, 0, length);
    if (refused != 0) {
      (void)::ftruncate(fd, seen.st_size);  // what a refusal part-way added
      errno = refused;
      return close_after(fd, false);
    }
  }
  const bool written =
      write_bytes(fd, output.bytes) && (!S_ISREG(seen.st_mode) || length >= seen.st_size || ::ftruncate(fd, length) == 0);
  return close_after(fd, written);
}

}  // namespace

std::optional<OutputFile> plan_output(const std::string& path, std::string& error) {
  OutputFile file{.path = path, .target = path};
  const auto refuse = [&](int failure) -> std::optional<OutputFile> {
    error = "cannot create " + path + ": " + reason(failure);
    return std::nullopt;
  };
  struct stat seen {};
  if (::stat(path.c_str(), &seen) != 0) {
    if (errno != ENOENT) return refuse(errno);
    // A missing path, or a link to one: the file is made where the link ends, in a folder that must
    // be there.
    file.target = followed_links(path).string();
    if (!takes_new_files(folder_of(file.target))) return refuse(errno);
    return file;
  }
  file.standard_output = is_standard_output(seen);
  if (S_ISDIR(seen.st_mode)) return refuse(EISDIR);
  if (::access(path.c_str(), W_OK) != 0) return refuse(errno);
  file.in_place = true;
  if (!S_ISREG(seen.st_mode)) return file;
  // A link that ends elsewhere than the file opened (/proc/self/fd/1 of a file since removed) is
  // written in place as well.
  const std::string target = followed_links(path).string();
  struct stat at_target {};
  if (::stat(target.c_str(), &at_target) != 0 || !same_file(at_target, seen)) return file;
  if (seen.st_nlink > 1 || !takes_new_files(folder_of(target))) return file;
  file.target = target;
  file.in_place = false;
  file.replaces = true;
  file.mode = seen.st_mode;
  file.owner = seen.st_uid;
  file.group = seen.st_gid;
  return file;
}

bool write_outputs(std::span<const Output> outputs, std::string& error) {
  std::vector<std::string> temporaries(outputs.size());
  const auto fail = [&](const Output& output, int failure) {
    for (const std::string& temporary : temporaries) {
      if (!temporary.empty()) ::unlink(temporary.c_str());
    }
    error = "cannot write " + output.file.path + ": " + reason(failure);
    return false;
  };
  for (size_t i = 0; i < outputs.size(); ++i) {
    if (!outputs[i].file.in_place && !write_temporary(outputs[i], temporaries[i])) return fail(outputs[i], errno);
  }
  for (const Output& output : outputs) {
    if (output.file.in_place && !write_in_place(output)) return fail(output, errno);
  }
  for (size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].file.in_place) continue;
    if (::rename(temporaries[i].c_str(), outputs[i].file.target.c_str()) != 0) return fail(outputs[i], errno);
    temporaries[i].clear();
  }
  return true;
}

bool write_output(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const std::optional<OutputFile> file = plan_output(path, error);
  if (!file) return false;
  const Output output{*file, bytes};
  return write_outputs({&output, 1}, error);
}

bool name_one_file(const std::string& a, const std::string& b) {
  const auto normal = [](const std::string& path) {
    std::error_code failed;
    return std::filesystem::absolute(followed_links(path), failed).lexically_normal();
  };
  struct stat first {};
  struct stat second {};
  const bool both_there = ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0;
  // A device such as /dev/null takes and gives any number of streams: naming it twice clobbers nothing.
  if (both_there && same_file(first, second) && S_ISCHR(first.st_mode)) return false;
  return normal(a) == normal(b) || (both_there && same_file(first, second));
}

}  // namespace plugin_host
