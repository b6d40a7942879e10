// The command-line host lists the parameters of both standards' builds alike.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/plugin-host/describe.h"
#include "tools/plugin-host/load_plugin.h"

namespace plugin_host {
namespace {

// A final newline adds no empty last line, so the exact line counts in the test below hold; empty
// text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ASSERT_NE cannot be used in a function that returns a value, so a failed load is recorded by
// EXPECT_NE and gives an empty list, which the caller's size check then stops on. The lines are
// copies and outlive the plug-in, which is released on return.
std::vector<std::string> parameter_lines(const char* path) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_plugin(path, error);
  EXPECT_NE(plugin, nullptr) << error;
  return plugin != nullptr ? lines_of(describe_parameters(plugin->info())) : std::vector<std::string>{};
}

TEST(PluginHostParameters, ListsTheSameProductParametersUnderBothStandards) {
  const std::vector<std::string> clap = parameter_lines(VORNIKEL_CLAP_FILE);
  const std::vector<std::string> vst3 = parameter_lines(VORNIKEL_VST3_BUNDLE);
  // One heading line plus one line per parameter, so index n is the nth parameter. These size
  // checks must stay fatal, as the indexing below relies on them.
  ASSERT_EQ(clap.size(), 1u + 52u);
  ASSERT_EQ(vst3.size(), 1u + 52u + 8u) << "VST3 adds the hidden MIDI proxies";
  EXPECT_EQ(clap[0], "parameters: 52");
  EXPECT_EQ(clap[2], "  814442074 \"Model\" in \"\" 0..1, default 0 \"Continental\", stepped, enum");
  // The one wording that differs between the standards here: "list" where CLAP has "enum".
  EXPECT_EQ(vst3[2], "  814442074 \"Model\" in \"\" 0..1, default 0 \"Continental\", stepped, list");
  const std::string gain = "  458499838 \"Gain\" in \"\" 0.001..3.98107, default 1 \"0.00 dB\", automatable";
  EXPECT_EQ(clap[39], gain);
  EXPECT_EQ(vst3[39], gain);
  EXPECT_EQ(clap[48], "  872974491 \"Mod 2 Amt\" in \"Mod matrix/Mod slot 2\" -1..1, default 0.5 \"0.50\", automatable");
  EXPECT_EQ(vst3[48], clap[48]);
}

}  // namespace
}  // namespace plugin_host
