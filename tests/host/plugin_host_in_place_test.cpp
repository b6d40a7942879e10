// Files written in place on a filesystem without fallocate (ramfs here, as some FUSE and network
// filesystems): the space is reserved by glibc's fallback where the file may be read, and by writing
// past the file's end where it may not; a size limit still refuses the write before any byte changes.
// The ramfs is mounted in a mount namespace of the test's own, with private propagation, so no other
// process sees it; the tests are skipped where they may not make one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/host/plugin_host_outputs_fixture.h"

namespace plugin_host {
namespace {

using testing::bytes_of;
using testing::ChildLimits;
using testing::DirectRun;
using testing::PluginHostOutputs;
using testing::write_file;

// A process holding a mount namespace of its own with a ramfs at `folder`, until it is destroyed.
// This process sees the ramfs through the holder's root (/proc/<pid>/root), and a child it starts
// enters the namespace.
class PrivateRamfs {
 public:
  explicit PrivateRamfs(const std::filesystem::path& folder) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    holder_ = ::fork();
    if (holder_ == 0) hold(folder, ready[1]);
    ::close(ready[1]);
    char mounted = 0;
    const bool told = ::read(ready[0], &mounted, 1) == 1 && mounted == 1;
    ::close(ready[0]);
    if (told) namespace_ = ::open(("/proc/" + std::to_string(holder_) + "/ns/mnt").c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~PrivateRamfs() {
    if (namespace_ >= 0) ::close(namespace_);
    if (holder_ > 0) {
      ::kill(holder_, SIGKILL);
      ::waitpid(holder_, nullptr, 0);
    }
  }
  PrivateRamfs(const PrivateRamfs&) = delete;
  PrivateRamfs& operator=(const PrivateRamfs&) = delete;

  bool mounted() const { return namespace_ >= 0; }
  int mount_namespace() const { return namespace_; }
  // `path` under the ramfs as this process reaches it.
  std::filesystem::path seen(const std::filesystem::path& path) const {
    return "/proc/" + std::to_string(holder_) + "/root" + path.string();
  }

 private:
  // The holder: only calls safe after a fork.
  [[noreturn]] static void hold(const std::filesystem::path& folder, int ready) {
    const char mounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         ::mount("ramfs", folder.c_str(), "ramfs", 0, nullptr) == 0;
    (void)::write(ready, &mounted, 1);
    for (;;) ::pause();
  }

  pid_t holder_ = -1;
  int namespace_ = -1;
};

// A hard-linked file of 10000 bytes on the ramfs (written in place, as a file of two names is), as
// root where it may be read and as nobody where it may only be written: it takes the WAV file whole,
// seen through its other name. Under a size limit the write is refused and the file keeps every byte.
TEST_F(PluginHostOutputs, AFileIsWrittenInPlaceOnAFilesystemWithoutFallocate) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root, to mount a ramfs and run as nobody";
  const std::string wav = fresh_render();
  const std::filesystem::path ram = folder_ / "ram";
  std::filesystem::create_directory(ram);
  ::chmod(folder_.c_str(), 0755);
  const PrivateRamfs ramfs(ram);
  if (!ramfs.mounted()) GTEST_SKIP() << "cannot mount a ramfs in a mount namespace of its own here";
  ASSERT_EQ(::chmod(ramfs.seen(ram).c_str(), 0777), 0) << std::strerror(errno);
  const std::string earlier(10000, 'e');
  struct Case {
    const char* name;
    mode_t mode;
    bool as_nobody;
    std::optional<rlim_t> file_bytes_limit;
  };
  const Case cases[] = {
      {"readable.wav", 0644, false, {}},
      {"write-only.wav", 0222, true, {}},
      {"readable-limited.wav", 0644, false, 20000},
      {"write-only-limited.wav", 0222, true, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = ram / c.name;
    const std::filesystem::path other_name = ramfs.seen(ram / (std::string("other-") + c.name));
    write_file(ramfs.seen(file), earlier, c.mode);
    std::filesystem::create_hard_link(ramfs.seen(file), other_name);
    ChildLimits limits{.file_bytes_limit = c.file_bytes_limit, .mount_namespace = ramfs.mount_namespace()};
    if (c.as_nobody) {
      ASSERT_EQ(::chown(ramfs.seen(file).c_str(), nobody->pw_uid, nobody->pw_gid), 0) << std::strerror(errno);
      limits.user = nobody->pw_uid;
      limits.group = nobody->pw_gid;
    }
    const DirectRun run = render(file.string(), {}, limits);
    ASSERT_TRUE(WIFEXITED(run.status));
    if (c.file_bytes_limit) {
      EXPECT_EQ(WEXITSTATUS(run.status), 1);
      EXPECT_EQ(run.standard_error, "plugin-host: cannot write " + file.string() + ": File too large\n");
      EXPECT_TRUE(bytes_of(other_name) == earlier) << "the earlier bytes changed";
    } else {
      EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.standard_error;
      EXPECT_TRUE(bytes_of(other_name) == wav) << "not the WAV file";
    }
  }
}

}  // namespace
}  // namespace plugin_host
