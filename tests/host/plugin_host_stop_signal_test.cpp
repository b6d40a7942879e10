// A stop signal in the middle of render's writing: the temporary it has made goes with it, and it
// ends by that signal, as a shell sees it (128 + its number).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/host/plugin_host_outputs_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/eventually.h"

namespace plugin_host {
namespace {

using testing::contents_of;
using testing::PluginHostOutputs;

// The WAV file of 48000 frames of two channels: its header and its samples.
constexpr uintmax_t kWavBytes = 58 + 48000 * 2 * sizeof(float);

// The process is asleep, as it is in the open of a FIFO nobody reads.
bool asleep(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t after_name = line.rfind(')');
  return after_name != std::string::npos && line.compare(after_name, 4, ") S ") == 0;
}

// The WAV file's temporary is written whole, then render opens the FIFO the state goes to, which
// nobody reads, and waits there: the signal comes while the temporary is there to be removed.
TEST_F(PluginHostOutputs, AStopSignalTakesTheRunsTemporaryWithIt) {
  const std::filesystem::path fifo = folder_ / "st.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::map<std::string, std::string> before = contents_of(folder_);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    test_support::ChildProcess host({VORNIKEL_PLUGIN_HOST, "render", VORNIKEL_CLAP_FILE, "--script", script_.string(),
                                     "--frames", "48000", "--out", (folder_ / "x.wav").string(), "--save-state",
                                     fifo.string()});
    ASSERT_TRUE(host.started());
    const std::filesystem::path temporary = folder_ / (".plugin-host-" + std::to_string(host.pid()) + "-0.tmp");
    ASSERT_TRUE(test_support::eventually(
        [&] {
          std::error_code failed;
          return std::filesystem::file_size(temporary, failed) == kWavBytes && asleep(host.pid());
        },
        std::chrono::seconds(60)))
        << "no whole temporary while render waits for the FIFO";
    host.send_signal(signal_number);
    const int status = host.wait_for_status();
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(contents_of(folder_), before);
  }
}

}  // namespace
}  // namespace plugin_host
