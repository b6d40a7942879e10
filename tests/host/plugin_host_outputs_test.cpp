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

#include "tests/host/plugin_host_outputs_fixture.h"

namespace plugin_host {
namespace {

using testing::bytes_of;
using testing::ChildLimits;
using testing::contents_of;
using testing::DirectRun;
using testing::HostRun;
using testing::PluginHostOutputs;
using testing::run_host;
using testing::run_host_directly;
using testing::write_file;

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

// A file written in place (it has two names) that is already longer than the file-size limit: the
// writes would fail past the limit inside its old length, so the run is refused before any of its
// bytes change.
TEST_F(PluginHostOutputs, AFileInPlaceLongerThanTheSizeLimitKeepsEveryByte) {
  const std::filesystem::path linked = folder_ / "linked.wav";
  write_file(linked, std::string(100000, 'e'));
  std::filesystem::create_hard_link(linked, folder_ / "other-name.wav");
  const std::map<std::string, std::string> before = contents_of(folder_);
  const DirectRun run = render(linked.string(), {}, {.file_bytes_limit = 10000});
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.standard_error, "plugin-host: cannot write " + linked.string() + ": File too large\n");
  EXPECT_EQ(contents_of(folder_), before);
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
// link, through a linked folder (also with `..` after the link, which the kernel takes from where the
// link leads) or as two hard links of one file: a mistake found before the plug-in is loaded (the one
// named here is missing), and nothing is written.
TEST_F(PluginHostOutputs, TwoOptionsNamingOneFileAreAMistake) {
  const std::string wav = (folder_ / "x.wav").string();
  const std::string other_name = (folder_ / "hard.wav").string();
  const std::string state = (folder_ / "s.state").string();
  write_file(wav, "an earlier file\n");
  std::filesystem::create_hard_link(wav, other_name);
  std::filesystem::create_symlink("missing.wav", folder_ / "link.wav");
  std::filesystem::create_directories(folder_ / "sub");
  std::filesystem::create_directories(folder_ / "deep" / "inner");
  std::filesystem::create_directory_symlink("deep/inner", folder_ / "innerlink");
  std::filesystem::create_directory_symlink("deep", folder_ / "deeplink");
  const std::string respelled = (folder_ / "sub" / ".." / "x.wav").string();
  const std::string in_deep = (folder_ / "deep" / "n.wav").string();
  const std::string through_link = (folder_ / "deeplink" / "n.wav").string();
  const std::string up_from_link = (folder_ / "innerlink" / ".." / "n.wav").string();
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
      {{"--out", in_deep, "--save-state", through_link},
       "--out and --save-state name one file: " + in_deep + " (" + through_link + ")"},
      {{"--out", up_from_link, "--save-state", in_deep},
       "--out and --save-state name one file: " + up_from_link + " (" + in_deep + ")"},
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

// `..` after a linked folder leads up from where the link ends, not back to where it stands: the two
// names are two files, and each gets its own.
TEST_F(PluginHostOutputs, TwoFilesThroughALinkedFolderAreBothWritten) {
  const std::string wav = fresh_render();
  const std::string state = fresh_state();
  std::filesystem::create_directories(folder_ / "deep" / "inner");
  std::filesystem::create_directory_symlink("deep/inner", folder_ / "innerlink");
  const std::string up_from_link = (folder_ / "innerlink" / ".." / "m.wav").string();
  const std::string beside_link = (folder_ / "m.wav").string();
  const DirectRun run = render(up_from_link, {"--save-state", beside_link});
  ASSERT_EQ(run.status, 0) << run.standard_error;
  EXPECT_EQ(bytes_of(folder_ / "deep" / "m.wav"), wav);
  EXPECT_EQ(bytes_of(beside_link), state);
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
