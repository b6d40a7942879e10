// What plugin-host's render leaves at the paths it writes: a failed run leaves every output as it
// was, past a file-size limit too; a run that succeeds replaces a regular file, keeps a link a link,
// and writes a device or a pipe in place; two options naming one file are a mistake.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/plugin_host_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_file.h"

namespace plugin_host {
namespace {

using testing::ChildLimits;
using testing::DirectRun;
using testing::HostRun;
using testing::run_host;
using testing::run_host_directly;

constexpr const char* kOutputFrames = "4800";

std::string bytes_of(const std::filesystem::path& path) {
  const std::vector<char> bytes = test_support::file_bytes(path);
  return {bytes.begin(), bytes.end()};
}

// What a folder holds: each name with its kind and what of it a run must keep (a regular file's
// mode, links and bytes, a link's target, a device's number).
std::map<std::string, std::string> contents_of(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    struct stat seen {};
    ::lstat(entry.path().c_str(), &seen);
    std::ostringstream what;
    if (S_ISLNK(seen.st_mode)) {
      what << "link to " << std::filesystem::read_symlink(entry.path()).string();
    } else if (S_ISREG(seen.st_mode)) {
      const std::string bytes = bytes_of(entry.path());
      what << "file of mode " << std::oct << (seen.st_mode & 07777) << std::dec << ", " << seen.st_nlink
           << " link(s), " << bytes.size() << " bytes hashed " << std::hash<std::string>{}(bytes);
    } else if (S_ISCHR(seen.st_mode)) {
      what << "character device " << major(seen.st_rdev) << ":" << minor(seen.st_rdev);
    } else if (S_ISFIFO(seen.st_mode)) {
      what << "FIFO";
    } else {
      what << "other, mode " << std::oct << seen.st_mode;
    }
    contents[entry.path().filename().string()] = what.str();
  }
  return contents;
}

void write_file(const std::filesystem::path& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << bytes;
  ::chmod(path.c_str(), mode);
}

class PluginHostOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder_);
    std::ofstream(script_) << "0 on 69 0.8\n2000 off 69\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The script rendered into `out`, with `extra` options after the rest.
  DirectRun render(const std::string& out, const std::vector<std::string>& extra = {},
                   const ChildLimits& limits = {}) const {
    std::vector<std::string> arguments{
        "render", VORNIKEL_CLAP_FILE, "--script", script_.string(), "--frames", kOutputFrames, "--out", out};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run_host_directly(arguments, limits);
  }

  // The bytes the render writes into a new regular file, rendered outside the folder.
  std::string fresh_render() const {
    const std::filesystem::path reference = test_support::temp_file("vornikel-outputs-reference.wav");
    const DirectRun run = render(reference.string());
    EXPECT_EQ(run.status, 0) << run.standard_error;
    std::string bytes = bytes_of(reference);
    std::filesystem::remove(reference);
    EXPECT_GT(bytes.size(), 58u);
    return bytes;
  }

  std::filesystem::path folder_ = test_support::temp_file("vornikel-outputs");
  std::filesystem::path script_ = folder_ / "a4.txt";
};

// As under `ulimit -f`: SIGXFSZ is at its default in plugin-host, which must not let it end the run.
TEST_F(PluginHostOutputs, AFileSizeLimitFailsTheWriteAndLeavesNoFile) {
  const std::filesystem::path wav = folder_ / "limited.wav";
  const DirectRun run = render(wav.string(), {"--frames", "48000"}, {.file_bytes_limit = 100 * 1024});
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.standard_error, "plugin-host: cannot write " + wav.string() + ": File too large\n");
  EXPECT_EQ(contents_of(folder_).count("limited.wav"), 0u);
  EXPECT_EQ(contents_of(folder_).size(), 1u) << "the script alone, no temporary";
}

// Failures before the render, after the plug-in is loaded, and in the writing (the WAV file past the
// limit; the state file past it once the WAV file was written): the folder holds what it held, an
// earlier --out file with its bytes and mode, a link still a link, a file of two names (written in
// place) untouched, and no temporary.
TEST_F(PluginHostOutputs, AFailedRunLeavesEveryOutputAsItWas) {
  write_file(folder_ / "earlier.wav", "an earlier file\n", 0640);
  write_file(folder_ / "earlier.state", "an earlier state\n");
  std::filesystem::create_symlink("earlier.wav", folder_ / "link.wav");
  write_file(folder_ / "linked.wav", "a file of two names\n");
  std::filesystem::create_hard_link(folder_ / "linked.wav", folder_ / "other-name.wav");
  const std::string state = (folder_ / "earlier.state").string();
  const std::string new_state = (folder_ / "new.state").string();
  struct Case {
    std::vector<std::string> extra;
    std::optional<rlim_t> file_bytes_limit;
    int status;
    std::string named;
  };
  const Case cases[] = {
      {{"--save-state", (folder_ / "missing" / "s").string()}, {}, 1, "No such file or directory"},
      {{"--save-state", state, "--param", "fx_dleay_on=1"}, {}, 2, "\"fx_dleay_on\""},
      {{}, 4096, 1, "File too large"},
      // 10 frames fit, the state of some 4 kB does not.
      {{"--frames", "10", "--save-state", state}, 1024, 1, "cannot write " + state + ": File too large"},
      {{"--frames", "10", "--save-state", new_state}, 1024, 1, "cannot write " + new_state + ": File too large"},
  };
  const std::map<std::string, std::string> before = contents_of(folder_);
  for (const char* out : {"earlier.wav", "link.wav", "linked.wav"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(out) + " " + ::testing::PrintToString(c.extra));
      const DirectRun run = render((folder_ / out).string(), c.extra, {.file_bytes_limit = c.file_bytes_limit});
      ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
      EXPECT_EQ(WEXITSTATUS(run.status), c.status);
      EXPECT_NE(run.standard_error.find(c.named), std::string::npos) << run.standard_error;
      EXPECT_EQ(contents_of(folder_), before);
    }
  }
}

// A missing path is made; a regular file is replaced, keeping its mode; a link stays a link and its
// target gets the file; both names of a hard-linked file hold it. Nothing else is left.
TEST_F(PluginHostOutputs, ASuccessfulRunWritesWhereEachPathLeads) {
  const std::string wav = fresh_render();
  write_file(folder_ / "earlier.wav", "an earlier file\n", 0640);
  write_file(folder_ / "target.wav", "a link's target\n", 0600);
  std::filesystem::create_symlink("target.wav", folder_ / "link.wav");
  write_file(folder_ / "linked.wav", "a file of two names\n");
  std::filesystem::create_hard_link(folder_ / "linked.wav", folder_ / "other-name.wav");
  struct Case {
    const char* out;
    const char* written;  // the name that must then hold the WAV file, besides `out`
  };
  const Case cases[] = {
      {"new.wav", "new.wav"},
      {"earlier.wav", "earlier.wav"},
      {"link.wav", "target.wav"},
      {"linked.wav", "other-name.wav"},
  };
  const std::map<std::string, std::string> before = contents_of(folder_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const DirectRun run = render((folder_ / c.out).string());
    ASSERT_EQ(run.status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_output, "wrote 4800 frames of 2 channels to " + (folder_ / c.out).string() + "\n");
    EXPECT_EQ(bytes_of(folder_ / c.out), wav);
    EXPECT_EQ(bytes_of(folder_ / c.written), wav);
  }
  struct stat linked {};
  struct stat other {};
  ASSERT_EQ(::stat((folder_ / "linked.wav").c_str(), &linked), 0);
  ASSERT_EQ(::stat((folder_ / "other-name.wav").c_str(), &other), 0);
  EXPECT_EQ(linked.st_ino, other.st_ino) << "still one file";
  const std::map<std::string, std::string> after = contents_of(folder_);
  EXPECT_EQ(after.at("link.wav"), before.at("link.wav"));
  EXPECT_NE(after.at("earlier.wav").find("file of mode 640, 1 link(s)"), std::string::npos) << after.at("earlier.wav");
  EXPECT_NE(after.at("target.wav").find("file of mode 600, 1 link(s)"), std::string::npos) << after.at("target.wav");
  std::vector<std::string> names;
  for (const auto& [name, what] : after) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"a4.txt", "earlier.wav", "link.wav", "linked.wav", "new.wav",
                                             "other-name.wav", "target.wav"}));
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

// A node of the null device of this test's own (never the system's /dev/null, which a rename would
// replace): written in place, it stays a device; it may be the script as well.
TEST_F(PluginHostOutputs, ADeviceIsWrittenInPlaceAndStaysADevice) {
  const std::filesystem::path null = folder_ / "null";
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
  }
  const std::map<std::string, std::string> before = contents_of(folder_);
  const DirectRun run = render(null.string(), {"--save-state", (folder_ / "s.state").string()});
  ASSERT_EQ(run.status, 0) << run.standard_error;
  std::map<std::string, std::string> after = contents_of(folder_);
  EXPECT_EQ(after.at("null"), "character device 1:3");
  after.erase("s.state");
  EXPECT_EQ(after, before);
  // Named twice, it is no file that one of them could clobber.
  const DirectRun twice = render(null.string(), {"--script", null.string()});
  EXPECT_EQ(twice.status, 0) << twice.standard_error;
  EXPECT_EQ(contents_of(folder_).at("null"), "character device 1:3");
}

// A FIFO, and standard output into a pipe (also through a link of the test's own: a rename or an
// unlink would take the link, not the system's /dev/stdout), take the WAV file written in one pass,
// the bytes a regular file gets. With the file on standard output, the lines go to standard error.
TEST_F(PluginHostOutputs, APipeTakesTheBytesARegularFileHolds) {
  const std::string wav = fresh_render();
  const std::filesystem::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  // The test holds the FIFO open, so plugin-host's open does not wait for a reader, and the WAV
  // file fits the pipe's buffer, so its writes do not wait either. Read through the test's own
  // descriptor, a FIFO renamed over or removed gives nothing.
  const int held = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(held, 0) << std::strerror(errno);
  ASSERT_GE(::fcntl(held, F_SETPIPE_SZ, 1 << 20), static_cast<int>(wav.size()));
  const DirectRun into_fifo = render(fifo.string());
  std::string read_back;
  char chunk[65536];
  for (ssize_t got; (got = ::read(held, chunk, sizeof chunk)) > 0;) read_back.append(chunk, static_cast<size_t>(got));
  ::close(held);
  ASSERT_EQ(into_fifo.status, 0) << into_fifo.standard_error;
  EXPECT_EQ(read_back, wav);
  EXPECT_EQ(into_fifo.standard_output, "wrote 4800 frames of 2 channels to " + fifo.string() + "\n");

  std::filesystem::create_symlink("/proc/self/fd/1", folder_ / "stdout");
  const std::map<std::string, std::string> before = contents_of(folder_);
  for (const std::string& out : {std::string("/proc/self/fd/1"), (folder_ / "stdout").string()}) {
    SCOPED_TRACE(out);
    const std::string state = (folder_ / "s.state").string();
    const DirectRun run = render(out, {"--save-state", state});
    ASSERT_EQ(run.status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_output, wav);
    EXPECT_NE(run.standard_error.find("wrote 4800 frames of 2 channels to " + out + "\n"), std::string::npos)
        << run.standard_error;
    EXPECT_NE(run.standard_error.find("wrote the plug-in's state to " + state + "\n"), std::string::npos)
        << run.standard_error;
    std::map<std::string, std::string> after = contents_of(folder_);
    after.erase("s.state");
    EXPECT_EQ(after, before);
  }
}

// A reader that goes before the WAV file is through (a pipe's buffer holds less of it): the write
// fails as any failed write does, instead of SIGPIPE ending the run, and the state's temporary goes.
TEST_F(PluginHostOutputs, AReaderThatGoesFailsTheWriteAndLeavesNoTemporary) {
  const std::filesystem::path errors = folder_ / "errors.txt";
  const HostRun run = run_host(std::string("render ") + VORNIKEL_CLAP_FILE + " --frames 48000 --out /proc/self/fd/1" +
                               " --save-state " + (folder_ / "s.state").string() + " 2> " + errors.string() +
                               " | true");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(bytes_of(errors), "plugin-host: cannot write /proc/self/fd/1: Broken pipe\n");
  std::vector<std::string> names;
  for (const auto& [name, what] : contents_of(folder_)) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"a4.txt", "errors.txt"}));
}

// Two of --out, --save-state, --script and --state naming one file, in any spelling, through a
// link or as two hard links of one file: a mistake found before the plug-in is loaded (the one named
// here is missing), and nothing is written.
TEST_F(PluginHostOutputs, TwoOptionsNamingOneFileAreAMistake) {
  const std::string wav = (folder_ / "x.wav").string();
  const std::string other_name = (folder_ / "hard.wav").string();
  const std::string state = (folder_ / "s.state").string();
  write_file(wav, "an earlier file\n");
  std::filesystem::create_hard_link(wav, other_name);
  std::filesystem::create_symlink("missing.wav", folder_ / "link.wav");
  const std::string respelled = (folder_ / "sub" / ".." / "x.wav").string();
  const std::string missing = (folder_ / "missing.wav").string();
  const std::string link = (folder_ / "link.wav").string();
  struct Case {
    std::vector<std::string> files;
    std::string named;
  };
  const Case cases[] = {
      {{"--out", wav, "--save-state", wav}, "--out and --save-state name one file: " + wav},
      {{"--out", wav, "--script", wav}, "--out and --script name one file: " + wav},
      {{"--out", wav, "--state", respelled}, "--out and --state name one file: " + wav + " (" + respelled + ")"},
      {{"--out", wav, "--script", other_name}, "--out and --script name one file: " + wav + " (" + other_name + ")"},
      {{"--out", link, "--save-state", missing},
       "--out and --save-state name one file: " + link + " (" + missing + ")"},
      {{"--out", missing, "--save-state", state, "--script", state},
       "--save-state and --script name one file: " + state},
      {{"--out", missing, "--script", script_.string(), "--state", script_.string()},
       "--script and --state name one file: " + script_.string()},
  };
  const std::map<std::string, std::string> before = contents_of(folder_);
  const std::string plugin = (folder_ / "missing.clap").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    std::vector<std::string> arguments{"render", plugin};
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    const DirectRun run = run_host_directly(arguments);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 2);
    EXPECT_EQ(run.standard_error, "plugin-host: " + c.named + "\nplugin-host --help prints the usage\n");
    EXPECT_EQ(contents_of(folder_), before);
  }
}

// The state read, then saved over: a round trip, not a mistake.
TEST_F(PluginHostOutputs, StateAndSaveStateMayNameOneFile) {
  const std::string state = (folder_ / "s.state").string();
  const DirectRun made = render((folder_ / "a.wav").string(), {"--save-state", state});
  ASSERT_EQ(made.status, 0) << made.standard_error;
  const std::string saved = bytes_of(state);
  const DirectRun again = render((folder_ / "a.wav").string(), {"--state", state, "--save-state", state});
  ASSERT_EQ(again.status, 0) << again.standard_error;
  EXPECT_EQ(bytes_of(state), saved);
}

}  // namespace
}  // namespace plugin_host
