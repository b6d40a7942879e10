#pragma once
// What this process may do to another's file, asked before a command's work so that a step it may
// not take is never planned: a rename over a file, and giving a new file an old one's owner.
#include <sys/stat.h>

namespace plugin_host {

// A rename over `file` in `folder` is allowed: a sticky folder (/tmp) takes one only from the file's
// owner, the folder's owner, or a process with CAP_FOWNER.
bool may_rename_over(const struct stat& file, const struct stat& folder);

// A new file of this process's may take `file`'s owner and group: its own user and one of its groups
// need no right, any other needs CAP_CHOWN.
bool may_give_owner_of(const struct stat& file);

}  // namespace plugin_host
