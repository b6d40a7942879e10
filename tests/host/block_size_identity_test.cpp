// Through the built .clap and .vst3: one script renders the same bits whatever the host's block
// size, in either standard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/signal_measure.h"
#include "tools/plugin-host/load_plugin.h"
#include "tools/plugin-host/render.h"
#include "tools/plugin-host/script.h"

namespace plugin_host {
namespace {

using Channels = std::vector<std::vector<float>>;

Channels render_in_blocks(const char* path, const Script& script, uint32_t block) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_plugin(path, error);
  EXPECT_NE(plugin, nullptr) << error;
  if (plugin == nullptr) return {};
  const RenderSettings settings{.sample_rate = 48000.0, .block_frames = block, .length_frames = 9000};
  const auto out = render(*plugin, script.events, settings, error);
  EXPECT_TRUE(out.has_value()) << error;
  return out.value_or(Channels{});
}

// Keys, the sustain pedal, the mod wheel and expression moving mid-block, releases into the
// reverb's tail.
TEST(BlockSizeIdentity, EveryBlockSizeRendersTheSameBitsInBothStandards) {
  const Script script = parse_script(
      "0 on 48 0.8\n0 on 60 0.8\n5 on 64 0.6\n41 on 67 0.7\n300 cc 1 100\n301 cc 11 90\n1000 cc 64 127\n"
      "1500 off 48\n1501 off 60\n2222 cc 1 0\n2600 cc 11 127\n3000 cc 64 0\n3333 off 64\n3334 off 67\n");
  ASSERT_EQ(script.error, "");
  const Channels reference = render_in_blocks(VORNIKEL_CLAP_FILE, script, 1);
  ASSERT_EQ(reference.size(), 2u);
  for (const std::vector<float>& channel : reference) {
    EXPECT_EQ(test_support::count_non_finite(channel), 0u);
    EXPECT_GT(test_support::peak(channel), 0.01) << "the organ stayed silent";
  }
  for (const char* path : {VORNIKEL_CLAP_FILE, VORNIKEL_VST3_BUNDLE}) {
    for (uint32_t block : {1u, 37u, 256u}) {
      SCOPED_TRACE(std::string(path) + ", block " + std::to_string(block));
      EXPECT_EQ(render_in_blocks(path, script, block), reference);
    }
  }
}

}  // namespace
}  // namespace plugin_host
