/*
 * Answers two permission questions from stat results and the process's effective ids, groups and
 * capabilities, changing nothing; replaceable() in output_plan.cpp needs both to be true before a
 * rename is planned.
 */
#include "tools/plugin-host/outputs/caller_rights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace plugin_host {
namespace {

// In the effective set, which is what the kernel checks: root's usually holds every capability, a
// user's none.
bool has_capability(int capability) {
  __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, sets) != 0) return false;
  // Each set covers 32 capabilities: CAP_FOWNER, number 3, is bit 3 of sets[0], and numbers from
  // 32 up fall in sets[1].
  return (sets[capability / 32].effective & (1u << (capability % 32))) != 0;
}

bool in_my_groups(gid_t group) {
  // Tested on its own because getgroups may leave the effective group out of its list.
  if (group == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int listed = ::getgroups(count, groups.data());
  return listed > 0 && std::find(groups.begin(), groups.begin() + listed, group) != groups.begin() + listed;
}

}  // namespace

bool may_rename_over(const struct stat& file, const struct stat& folder) {
  if ((folder.st_mode & S_ISVTX) == 0) return true;
  const uid_t me = ::geteuid();
  return file.st_uid == me || folder.st_uid == me || has_capability(CAP_FOWNER);
}

bool may_give_owner_of(const struct stat& file) {
  return (file.st_uid == ::geteuid() && in_my_groups(file.st_gid)) || has_capability(CAP_CHOWN);
}

}  // namespace plugin_host
