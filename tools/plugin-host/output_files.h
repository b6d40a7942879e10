#pragma once
// The files a plugin-host command writes, planned before its work and each left as it was until all
// of them are ready; nothing is removed that the command did not make.
//
// A missing path or a regular file gets a temporary file beside it (beside a symbolic link's end: the
// link stays a link), renamed over it once every output is written; a replaced file's temporary
// takes its mode. A file that a rename would change otherwise is written in place: a regular file
// with other hard links, or in a folder that takes no new file, and any other kind of file (a
// device, a pipe, a terminal), which is never renamed over or removed. Each file is written in one
// pass from its start, so a pipe gets the bytes a regular file holds.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plugin_host {

// Where one output goes, as found before the command's work.
struct OutputFile {
  std::string path;    // as given, for messages
  std::string target;  // what is written, or renamed over: for a rename, `path` with its links followed
  bool in_place = false;
  bool replaces = false;  // a regular file is renamed over: the temporary takes its mode and owner
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool standard_output = false;  // the file that standard output is
};

// How `path` is to be written; none, with `error` ("cannot create <path>: <reason>"), when it cannot
// take a file: a folder, a path in a missing folder, a file that is not writable, a missing path in a
// folder that takes no new file.
std::optional<OutputFile> plan_output(const std::string& path, std::string& error);

struct Output {
  OutputFile file;
  std::span<const uint8_t> bytes;
};

// Writes each output's bytes as its file: every temporary first, then the files written in place,
// then the renames, the step least likely to fail. False at the first failure, with `error` ("cannot
// write <path>: <reason>"), every temporary removed and nothing renamed: each path is as it was,
// unless the failure was part-way through a write in place or among the renames.
bool write_outputs(std::span<const Output> outputs, std::string& error);

// One file alone, planned and written.
bool write_output(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// True when `a` and `b` name one file: the same path once absolute, lexically normal and its
// symbolic links followed, or the same device and inode where both exist. Not for a character
// device (/dev/null), which no stream through it can clobber.
bool name_one_file(const std::string& a, const std::string& b);

}  // namespace plugin_host
