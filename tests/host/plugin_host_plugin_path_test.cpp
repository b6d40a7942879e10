// The plug-in argument of every plugin-host command is a path to the file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/plugin_host_run.h"
#include "tests/support/temp_file.h"
#include "tests/support/xvfb_fixture.h"

namespace plugin_host {
namespace {

// A bare name is the file in the current folder, where dlopen alone would look along the library
// path; a bundle's trailing slash, as a shell's completion leaves it, is taken.
TEST(PluginHostPluginPath, ABareNameAndATrailingSlashLoadInEveryCommand) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  const std::string gui_input = test_support::temp_file("vornikel-path-gui-input.txt");
  std::ofstream(gui_input) << "open\nquit\n";
  const std::string wav = test_support::temp_file("vornikel-path.wav");
  const std::filesystem::path clap = VORNIKEL_CLAP_FILE;
  struct Plugin {
    std::string argument;
    std::string folder;
  };
  const Plugin plugins[] = {{clap.filename().string(), clap.parent_path().string()},
                            {std::string(VORNIKEL_VST3_BUNDLE) + "/", ""}};
  struct Command {
    std::string before;  // the words before the plug-in
    std::string after;
    std::string shown;
  };
  const Command commands[] = {{"", "", "\nname: Vornikel\n"},
                              {"render ", " --frames 10 --out " + wav, "wrote 10 frames"},
                              {"gui ", " < " + gui_input, "\neditor open "}};
  for (const Plugin& plugin : plugins) {
    for (const Command& command : commands) {
      const std::string arguments = command.before + plugin.argument + command.after;
      SCOPED_TRACE(arguments);
      const testing::HostRun run = testing::run_host(arguments, plugin.folder);
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_NE(run.output.find(command.shown), std::string::npos) << run.output;
    }
  }
  std::filesystem::remove(gui_input);
  std::filesystem::remove(wav);
}

// A word with a '/' or a plug-in file's ending is a path even when nothing is there: the loader,
// not the command line, says what is wrong.
TEST(PluginHostPluginPath, AWordThatReadsAsAPathIsListedAndFailsToLoad) {
  struct Case {
    const char* word;
    const char* named;
  };
  const Case cases[] = {{"nothere.clap", "cannot load ./nothere.clap: "},
                        {"nothere.vst3", "cannot load ./nothere.vst3/Contents/x86_64-linux/nothere.so: "},
                        {"some/dir", "some/dir: not a plug-in file this host knows"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const testing::HostRun run = testing::run_host(c.word);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace plugin_host
