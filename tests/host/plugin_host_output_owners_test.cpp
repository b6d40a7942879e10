// What render does with the files of other users, run as a user whom modes refuse (root's are not
// checked, so the tests run plugin-host as nobody and are skipped without root): a file is replaced
// by a rename only where the rename is allowed and the new file keeps the old one's owner; any other
// is written in place.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/host/plugin_host_outputs_fixture.h"

namespace plugin_host {
namespace {

using testing::bytes_of;
using testing::ChildLimits;
using testing::contents_of;
using testing::DirectRun;
using testing::PluginHostOutputs;
using testing::write_file;

std::optional<ChildLimits> nobody_limits() {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) return std::nullopt;
  return ChildLimits{.user = nobody->pw_uid, .group = nobody->pw_gid};
}

struct stat stat_of(const std::filesystem::path& path) {
  struct stat seen {};
  EXPECT_EQ(::stat(path.c_str(), &seen), 0) << path;
  return seen;
}

// Run as a user whom modes refuse (root's are not checked): a read-only file is refused before the
// render (no notice of the script's events past the end), and a file that can be written in a
// folder that takes no new file is written in place, keeping its inode and mode.
TEST_F(PluginHostOutputs, WithoutRootAReadOnlyFileIsRefusedAndAFileInALockedFolderIsWrittenInPlace) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root, to run plugin-host as nobody";
  const std::string wav = fresh_render();
  // The folder is root's and takes no file from anyone else.
  ::chmod(folder_.c_str(), 0755);
  const std::filesystem::path read_only = folder_ / "read-only.wav";
  const std::filesystem::path writable = folder_ / "writable.wav";
  write_file(read_only, "an earlier file\n", 0444);
  write_file(writable, "an earlier file\n", 0666);
  const ChildLimits as_nobody{.user = nobody->pw_uid, .group = nobody->pw_gid};
  const std::map<std::string, std::string> before = contents_of(folder_);

  // 1000 frames leave the script's last event unplayed, which the render would tell.
  const DirectRun refused = render(read_only.string(), {"--frames", "1000"}, as_nobody);
  ASSERT_TRUE(WIFEXITED(refused.status));
  EXPECT_EQ(WEXITSTATUS(refused.status), 1);
  EXPECT_EQ(refused.standard_error, "plugin-host: cannot create " + read_only.string() + ": Permission denied\n");
  EXPECT_EQ(contents_of(folder_), before);

  struct stat earlier {};
  ASSERT_EQ(::stat(writable.c_str(), &earlier), 0);
  const DirectRun in_place = render(writable.string(), {}, as_nobody);
  ASSERT_EQ(in_place.status, 0) << in_place.standard_error;
  EXPECT_EQ(bytes_of(writable), wav);
  struct stat now {};
  ASSERT_EQ(::stat(writable.c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, earlier.st_ino);
  EXPECT_EQ(now.st_mode & 07777, 0666u);
  EXPECT_EQ(contents_of(folder_).size(), before.size());
}

// Another user's file in a sticky folder, which takes no rename over it from nobody, and another
// user's file in a folder open to all, whose owner nobody's new file could not take: both are written
// in place, keeping their inode and owner, beside a file of nobody's own, which is replaced. A run
// that fails in place leaves the file it would have replaced as it was.
TEST_F(PluginHostOutputs, AsAnotherUserAFileARenameWouldNotKeepIsWrittenInPlace) {
  const std::optional<ChildLimits> nobody = nobody_limits();
  if (!nobody) GTEST_SKIP() << "needs root, to run plugin-host as nobody";
  const std::string wav = fresh_render();
  const std::string state = fresh_state();
  ::chmod(folder_.c_str(), 0755);
  const std::filesystem::path open = folder_ / "open";
  const std::filesystem::path sticky = folder_ / "sticky";
  std::filesystem::create_directory(open);
  std::filesystem::create_directory(sticky);
  ::chmod(open.c_str(), 0777);
  ::chmod(sticky.c_str(), 01777);
  const std::filesystem::path others_wav = open / "others.wav";
  const std::filesystem::path own_wav = open / "own.wav";
  const std::filesystem::path others_state = sticky / "others.state";
  write_file(others_wav, "an earlier file\n", 0666);
  write_file(own_wav, "an earlier file of nobody's\n", 0644);
  ASSERT_EQ(::chown(own_wav.c_str(), *nobody->user, nobody->group), 0);
  write_file(others_state, "an earlier state\n", 0666);
  const struct stat others_state_before = stat_of(others_state);
  const struct stat others_wav_before = stat_of(others_wav);

  // 10 frames fit the limit, the state of some 4 kB does not.
  const std::map<std::string, std::string> open_before = contents_of(open);
  const std::map<std::string, std::string> sticky_before = contents_of(sticky);
  ChildLimits limited = *nobody;
  limited.file_bytes_limit = 1024;
  const DirectRun failed = render(own_wav.string(), {"--frames", "10", "--save-state", others_state.string()}, limited);
  ASSERT_TRUE(WIFEXITED(failed.status));
  EXPECT_EQ(WEXITSTATUS(failed.status), 1);
  EXPECT_NE(failed.standard_error.find("cannot write " + others_state.string() + ": File too large\n"), std::string::npos)
      << failed.standard_error;
  EXPECT_EQ(contents_of(open), open_before);
  EXPECT_EQ(contents_of(sticky), sticky_before);

  const DirectRun both = render(own_wav.string(), {"--save-state", others_state.string()}, *nobody);
  ASSERT_EQ(both.status, 0) << both.standard_error;
  EXPECT_EQ(bytes_of(own_wav), wav);
  EXPECT_EQ(stat_of(own_wav).st_uid, *nobody->user);
  EXPECT_EQ(bytes_of(others_state), state);
  const DirectRun others = render(others_wav.string(), {}, *nobody);
  ASSERT_EQ(others.status, 0) << others.standard_error;
  EXPECT_EQ(bytes_of(others_wav), wav);
  for (const auto& [path, before] : {std::pair{others_state, others_state_before}, {others_wav, others_wav_before}}) {
    SCOPED_TRACE(path);
    const struct stat now = stat_of(path);
    EXPECT_EQ(now.st_ino, before.st_ino) << "written in place";
    EXPECT_EQ(now.st_uid, before.st_uid);
    EXPECT_EQ(now.st_gid, before.st_gid);
    EXPECT_EQ(now.st_mode, before.st_mode);
  }
  EXPECT_EQ(contents_of(open).size(), 2u) << "no temporary";
  EXPECT_EQ(contents_of(sticky).size(), 1u) << "no temporary";
}

// Root without CAP_FOWNER may give any owner, but may not rename over another's file in another's
// sticky folder, nor change a file's mode once it is another's: in the sticky folder the file is
// written in place, in a folder of root's it is replaced by a file that keeps its owner and mode.
TEST_F(PluginHostOutputs, WithoutCapFownerAFileIsReplacedOnlyWhereARenameMayBeMadeKeepingItsOwner) {
  const std::optional<ChildLimits> nobody = nobody_limits();
  if (!nobody) GTEST_SKIP() << "needs root, to give the files to nobody";
  const std::string wav = fresh_render();
  const std::filesystem::path sticky = folder_ / "sticky";
  const std::filesystem::path roots = folder_ / "roots";
  for (const std::filesystem::path& folder : {sticky, roots}) {
    std::filesystem::create_directory(folder);
    write_file(folder / "others.wav", "an earlier file\n", 0640);
    ASSERT_EQ(::chown((folder / "others.wav").c_str(), *nobody->user, nobody->group), 0);
  }
  ASSERT_EQ(::chown(sticky.c_str(), *nobody->user, nobody->group), 0);
  ::chmod(sticky.c_str(), 01777);
  struct Case {
    std::filesystem::path folder;
    bool in_place;
  };
  for (const Case& c : {Case{sticky, true}, Case{roots, false}}) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path others_wav = c.folder / "others.wav";
    const struct stat before = stat_of(others_wav);
    const DirectRun run = render(others_wav.string(), {}, {.dropped_capability = CAP_FOWNER});
    ASSERT_EQ(run.status, 0) << run.standard_error;
    EXPECT_EQ(bytes_of(others_wav), wav);
    const struct stat now = stat_of(others_wav);
    EXPECT_EQ(now.st_ino == before.st_ino, c.in_place);
    EXPECT_EQ(now.st_uid, before.st_uid);
    EXPECT_EQ(now.st_gid, before.st_gid);
    EXPECT_EQ(now.st_mode, before.st_mode);
    EXPECT_EQ(contents_of(c.folder).size(), 1u) << "no temporary";
  }
}

}  // namespace
}  // namespace plugin_host
