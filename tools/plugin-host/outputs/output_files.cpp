#include "tools/plugin-host/outputs/output_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "framework/standalone/write_all.h"
#include "tools/plugin-host/outputs/stop_signal_cleanup.h"

namespace plugin_host {
namespace {

// All of `bytes` into `fd` at its offset, through the output's producer.
bool produce_into(int fd, const OutputBytes& bytes) {
  return bytes.produce([fd](std::span<const uint8_t> next) {
    return framework::write_all(fd, next.data(), next.size()) == next.size();
  });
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
    const int fd = create_temporary_file(temporary, O_WRONLY);
    if (fd >= 0 || errno != EEXIST || attempt == 99) return fd;
  }
}

void remove_temporary(std::string& temporary) {
  ::unlink(temporary.c_str());
  forget_temporary_file(temporary);
  temporary.clear();
}

// The replaced file's mode, and its owner and group, which the plan found this process may give. The
// mode first: once the file is another's, only its owner or CAP_FOWNER may change it.
bool keep_owner_and_mode(int fd, const OutputFile& file) {
  if (!file.regular) return true;
  struct stat made {};
  if (::fchmod(fd, file.mode & 07777) != 0 || ::fstat(fd, &made) != 0) return false;
  return (made.st_uid == file.owner && made.st_gid == file.group) || ::fchown(fd, file.owner, file.group) == 0;
}

// The output's bytes in a temporary file beside it, on the disk before it is renamed into place;
// false, with errno set and no temporary left, when it cannot be written.
bool write_temporary(const Output& output, std::string& temporary) {
  const int fd = create_temporary(output.file, temporary);
  if (fd < 0) {
    temporary.clear();  // a name this did not make
    return false;
  }
  const bool written = keep_owner_and_mode(fd, output.file) && produce_into(fd, output.bytes) && ::fsync(fd) == 0;
  if (close_after(fd, written)) return true;
  const int failure = errno;
  remove_temporary(temporary);
  errno = failure;
  return false;
}

// Read-write where the file may be read: glibc reserves space on a filesystem without fallocate
// (ramfs, some FUSE and network filesystems) by reading it. Never a FIFO, which would then read itself.
int open_in_place(const OutputFile& file) {
  if (file.regular) {
    const int fd = ::open(file.target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
  }
  return ::open(file.target.c_str(), O_WRONLY | O_CLOEXEC);
}

// Zeros from `from` up to `to`, past the file's old end, and the offset back at the start; false,
// with errno set, when a write fails.
bool write_zeros(int fd, off_t from, off_t to) {
  static constexpr std::array<uint8_t, 65536> kZeros{};
  if (::lseek(fd, from, SEEK_SET) != from) return false;
  for (off_t at = from; at < to;) {
    const auto count = static_cast<size_t>(std::min<off_t>(kZeros.size(), to - at));
    if (framework::write_all(fd, kZeros.data(), count) != count) return false;
    at += static_cast<off_t>(count);
  }
  return ::lseek(fd, 0, SEEK_SET) == 0;
}

// A regular file's writes fail past the file-size limit (ulimit -f) even within its old length.
bool within_file_size_limit(off_t length) {
  rlimit limit{};
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         static_cast<rlim_t>(length) <= limit.rlim_cur;
}

// The file given its new length before any of its own bytes change, so that a full disk or a
// file-size limit refuses the write first: reserved where it can be, written past its end where it
// cannot (no fallocate, and a file glibc's fallback may not read). False, with errno set and the file
// at its old length, when it does not fit.
bool take_new_length(int fd, off_t old_length, off_t length) {
  if (!within_file_size_limit(length)) {
    errno = EFBIG;
    return false;
  }
  if (length <= old_length || ::posix_fallocate(fd, 0, length) == 0) return true;
  if (write_zeros(fd, old_length, length)) return true;
  const int failure = errno;
  (void)::ftruncate(fd, old_length);
  errno = failure;
  return false;
}

// The file's own bytes overwritten from its start; a regular file ends where the new bytes do.
bool write_in_place(const Output& output) {
  const int fd = open_in_place(output.file);
  if (fd < 0) return false;
  struct stat seen {};
  if (::fstat(fd, &seen) != 0) return close_after(fd, false);
  const auto length = static_cast<off_t>(output.bytes.length);
  const bool regular = S_ISREG(seen.st_mode);
  if (regular && !take_new_length(fd, seen.st_size, length)) return close_after(fd, false);
  const bool written =
      produce_into(fd, output.bytes) && (!regular || length >= seen.st_size || ::ftruncate(fd, length) == 0);
  return close_after(fd, written);
}

}  // namespace

OutputBytes held_bytes(std::span<const uint8_t> bytes) {
  return {.length = bytes.size(), .produce = [bytes](const ByteWriter& write) { return write(bytes); }};
}

bool write_outputs(std::span<const Output> outputs, std::string& error) {
  std::vector<std::string> temporaries(outputs.size());
  const auto fail = [&](const Output& output, int failure) {
    for (std::string& temporary : temporaries) {
      if (!temporary.empty()) remove_temporary(temporary);
    }
    error = "cannot write " + output.file.path + ": " + std::strerror(failure);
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
    forget_temporary_file(temporaries[i]);
    temporaries[i].clear();
  }
  return true;
}

bool write_output(const std::string& path, const OutputBytes& bytes, std::string& error) {
  const std::optional<OutputFile> file = plan_output(path, error);
  if (!file) return false;
  const Output output{*file, bytes};
  return write_outputs({&output, 1}, error);
}

}  // namespace plugin_host
