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

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> parameter_lines(const char* path) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_plugin(path, error);
  EXPECT_NE(plugin, nullptr) << error;
  return plugin != nullptr ? lines_of(describe_parameters(plugin->info())) : std::vector<std::string>{};
}

// The line of the parameter with this numeric id, or "" when none.
std::string line_of(const std::vector<std::string>& lines, const char* id) {
  const std::string start = std::string("  ") + id + " ";
  for (const std::string& line : lines) {
    if (line.starts_with(start)) return line;
  }
  return "";
}

TEST(PluginHostParameters, ListsTheSameProductParametersUnderBothStandards) {
  const std::vector<std::string> clap = parameter_lines(VORNIKEL_CLAP_FILE);
  const std::vector<std::string> vst3 = parameter_lines(VORNIKEL_VST3_BUNDLE);
  ASSERT_FALSE(clap.empty());
  EXPECT_EQ(clap[0], "parameters: " + std::to_string(clap.size() - 1));
  ASSERT_EQ(vst3.size(), clap.size() + 8u) << "VST3 adds the hidden MIDI proxies";
  EXPECT_EQ(line_of(clap, "814442074"), "  814442074 \"Model\" in \"\" 0..1, default 0 \"Continental\", stepped, enum");
  EXPECT_EQ(line_of(vst3, "814442074"), "  814442074 \"Model\" in \"\" 0..1, default 0 \"Continental\", stepped, list");
  const std::string gain = "  458499838 \"Gain\" in \"\" 0.001..3.98107, default 1 \"0.00 dB\", automatable";
  EXPECT_EQ(line_of(clap, "458499838"), gain);
  EXPECT_EQ(line_of(vst3, "458499838"), gain);
  const std::string amount =
      "  872974491 \"Mod 2 Amt\" in \"Mod matrix/Mod slot 2\" -1..1, default 0.5 \"0.50\", automatable";
  EXPECT_EQ(line_of(clap, "872974491"), amount);
  EXPECT_EQ(line_of(vst3, "872974491"), amount);
}

}  // namespace
}  // namespace plugin_host
