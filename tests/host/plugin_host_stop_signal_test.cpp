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
#include <memory>
#include <string>
#include <vector>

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

class PluginHostStopSignals : public PluginHostOutputs {
 protected:
  void SetUp() override {
    PluginHostOutputs::SetUp();
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
  }

  // render started through `launcher` (words run before it, such as a shell), once the WAV file's
  // temporary is written whole and render waits in the open of the FIFO the state goes to, which
  // nobody reads: a signal then comes while the temporary is there to be removed.
  std::unique_ptr<test_support::ChildProcess> render_waiting_on_the_fifo(std::vector<std::string> launcher = {}) {
    for (const std::string& word : {std::string(VORNIKEL_PLUGIN_HOST), std::string("render"),
                                    std::string(VORNIKEL_CLAP_FILE), std::string("--script"), script_.string(),
                                    std::string("--frames"), std::string("48000"), std::string("--out"),
                                    (folder_ / "x.wav").string(), std::string("--save-state"), fifo_.string()}) {
      launcher.push_back(word);
    }
    auto host = std::make_unique<test_support::ChildProcess>(launcher);
    EXPECT_TRUE(host->started());
    const std::filesystem::path temporary = folder_ / (".plugin-host-" + std::to_string(host->pid()) + "-0.tmp");
    EXPECT_TRUE(test_support::eventually(
        [&] {
          std::error_code failed;
          return std::filesystem::file_size(temporary, failed) == kWavBytes && asleep(host->pid());
        },
        std::chrono::seconds(60)))
        << "no whole temporary while render waits for the FIFO";
    return host;
  }

  std::filesystem::path fifo_ = folder_ / "st.fifo";
};

TEST_F(PluginHostStopSignals, AStopSignalTakesTheRunsTemporaryWithIt) {
  const std::map<std::string, std::string> before = contents_of(folder_);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    const std::unique_ptr<test_support::ChildProcess> host = render_waiting_on_the_fifo();
    host->send_signal(signal_number);
    const int status = host->wait_for_status();
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(contents_of(folder_), before);
  }
}

// As under nohup or a shell's trap '' HUP: the ignored SIGHUP is dropped as it comes, so the SIGTERM
// sent after it is the one that ends render, and still takes the temporary.
TEST_F(PluginHostStopSignals, ASignalIgnoredWhenItStartsStaysIgnored) {
  const std::map<std::string, std::string> before = contents_of(folder_);
  const std::unique_ptr<test_support::ChildProcess> host =
      render_waiting_on_the_fifo({"sh", "-c", "trap '' HUP && exec \"$0\" \"$@\""});
  host->send_signal(SIGHUP);
  host->send_signal(SIGTERM);
  const int status = host->wait_for_status();
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(contents_of(folder_), before);
}

}  // namespace
}  // namespace plugin_host
