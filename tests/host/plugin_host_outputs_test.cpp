// What plugin-host's render leaves at the paths it writes: a write that fails, past a file-size
// limit too, fails the command and leaves no file behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/plugin_host_run.h"
#include "tests/support/temp_file.h"

namespace plugin_host {
namespace {

using testing::DirectRun;
using testing::run_host_directly;

class PluginHostOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder_);
    std::ofstream(script_) << "0 on 69 0.8\n2000 off 69\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_ = test_support::temp_file("vornikel-outputs");
  std::filesystem::path script_ = folder_ / "a4.txt";
};

// As under `ulimit -f`: SIGXFSZ is at its default in plugin-host, which must not let it end the run.
TEST_F(PluginHostOutputs, AFileSizeLimitFailsTheWriteAndLeavesNoFile) {
  const std::filesystem::path wav = folder_ / "limited.wav";
  const DirectRun run = run_host_directly({"render", VORNIKEL_CLAP_FILE, "--script", script_.string(), "--frames",
                                           "48000", "--out", wav.string()},
                                          100 * 1024);
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.standard_error, "plugin-host: cannot write " + wav.string() + ": File too large\n");
  EXPECT_FALSE(std::filesystem::exists(wav));
}

}  // namespace
}  // namespace plugin_host
