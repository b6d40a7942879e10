#pragma once
// Where each file a plugin-host command writes is to go, found before the command's work, so that a
// path that cannot take its file fails first and every step the writing takes is one it may take.
//
// A missing path or a regular file gets a temporary file beside it (beside a symbolic link's end: the
// link stays a link), renamed over it once every output is written; a replaced file's temporary
// takes its mode, owner and group. A file that a rename would change otherwise, or that a rename could
// not replace, is written in place: a regular file with other hard links, in a folder that takes no
// new file, in a sticky folder that takes no rename over it from this process, or whose owner or
// group a new file of this process could not take; and any other kind of file (a device, a pipe, a
// terminal), which is never renamed over or removed.
#include <sys/types.h>

#include <optional>
#include <string>

namespace plugin_host {

struct OutputFile {
  std::string path;    // as given, for messages
  std::string target;  // what is written, or renamed over: for a rename, `path` with its links followed
  bool in_place = false;
  // An existing regular file: written in place, it takes its new length; renamed over, its temporary
  // takes its mode, owner and group.
  bool regular = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool standard_output = false;  // the file that standard output is
};

// How `path` is to be written; none, with `error` ("cannot create <path>: <reason>"), when it cannot
// take a file: a folder, a path in a missing folder, a file that is not writable, a missing path in a
// folder that takes no new file.
std::optional<OutputFile> plan_output(const std::string& path, std::string& error);

}  // namespace plugin_host
