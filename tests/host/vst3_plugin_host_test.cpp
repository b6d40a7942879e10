// The command-line host with the built .vst3 bundle, and both standards side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/signal_measure.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tools/plugin-host/describe.h"
#include "tools/plugin-host/load_plugin.h"
#include "tools/plugin-host/render.h"
#include "tools/plugin-host/script.h"

namespace plugin_host {
namespace {

TEST(PluginHostVst3, DescribesTheBundlesClassAndBuses) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_plugin(VORNIKEL_VST3_BUNDLE, error);
  ASSERT_NE(plugin, nullptr) << error;
  // Compares the whole description at once, so a change to the name, version, categories or buses
  // of the plugin has to be repeated here.
  EXPECT_EQ(describe(plugin->info()),
            "standard: VST3\n"
            "id: 717569737472616E655F766F726E696B\n"
            "name: Vornikel\n"
            "vendor: Quistrane\n"
            "version: 0.1.0\n"
            "description: \n"
            "features: Instrument, Synth\n"
            "audio inputs: 0\n"
            "audio outputs: 1\n"
            "  \"Output\", 2 channels, main\n"
            "note inputs: 1\n"
            "  id 0 \"Note Input\", dialects VST3\n"
            "note outputs: 0\n");
}

TEST(PluginHostVst3, ReportsARefusedActivation) {
  std::string error;
  // The trailing slash also checks that a bundle path written as a directory still loads.
  std::unique_ptr<LoadedPlugin> plugin = load_plugin(std::string(VORNIKEL_VST3_BUNDLE) + "/", error);
  ASSERT_NE(plugin, nullptr) << error;
  // A sample rate of 0 is what the plugin must refuse; the script is empty, so no event can be the
  // cause.
  EXPECT_FALSE(render(*plugin, {}, {.sample_rate = 0.0, .block_frames = 64, .length_frames = 10}, error));
  EXPECT_NE(error.find("refused to activate"), std::string::npos) << error;
}

TEST(PluginHostVst3, NotAPluginPathIsRefused) {
  std::string error;
  EXPECT_EQ(load_plugin("/nonexistent/Missing.vst3", error), nullptr);
  // The name of the binary comes from the bundle's own name, so the error for Missing.vst3
  // mentions Missing.so.
  EXPECT_NE(error.find("Missing.so"), std::string::npos) << error;
}

// The same script of notes, pedal, bend and pressure gives the same samples, and real sound, under
// both standards.
TEST(PluginHostBothStandards, OneScriptRendersBitIdentically) {
  // Key 60 is released at 150 while controller 64 is down, from 100 to 400, so the script covers a
  // held release as well as plain ones.
  const Script script = parse_script(
      "0 on 60 0.8\n37 on 67 0.5\n100 cc 64 127\n150 off 60\n200 bend 0\n260 pressure 90\n"
      "300 cc 1 64\n400 cc 64 0\n450 cc 123 0\n600 off 67\n");
  ASSERT_EQ(script.error, "");
  // 700 frames do not divide evenly by 37 or 256: 18 blocks of 37 leave 34 frames, and 2 blocks of
  // 256 leave 188.
  for (uint32_t block : {1u, 37u, 256u}) {
    SCOPED_TRACE("block " + std::to_string(block));
    const RenderSettings settings{.sample_rate = 44100.0, .block_frames = block, .length_frames = 700};
    std::string error;
    std::unique_ptr<LoadedPlugin> clap = load_plugin(VORNIKEL_CLAP_FILE, error);
    ASSERT_NE(clap, nullptr) << error;
    std::unique_ptr<LoadedPlugin> vst3 = load_plugin(VORNIKEL_VST3_BUNDLE, error);
    ASSERT_NE(vst3, nullptr) << error;
    const auto clap_out = render(*clap, script.events, settings, error);
    ASSERT_TRUE(clap_out.has_value()) << error;
    const auto vst3_out = render(*vst3, script.events, settings, error);
    ASSERT_TRUE(vst3_out.has_value()) << error;
    ASSERT_EQ(vst3_out->size(), 2u);
    // Exact equality between the standards at the same block size; results of different block
    // sizes are not compared with each other.
    EXPECT_EQ(*vst3_out, *clap_out);
    for (const std::vector<float>& channel : *vst3_out) {
      EXPECT_EQ(test_support::count_non_finite(channel), 0u);
      // Two silent renders would also be equal, so the comparison alone does not prove that notes
      // arrived.
      EXPECT_GT(test_support::peak(channel), 0.01) << "the organ stayed silent";
    }
  }
}

TEST(PluginHostExecutable, WritesAWavFromTheVst3Bundle) {
  const std::filesystem::path dir = test_support::temp_file("vornikel-vst3-host");
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "script.txt";
  const std::filesystem::path wav = dir / "out.wav";
  // The temporary stream closes at the end of the statement, so the script is fully written before
  // the host reads it.
  std::ofstream(script) << "0 on 60 0.8\n50 cc 64 127\n900 off 60\n";
  const std::string command = std::string(VORNIKEL_PLUGIN_HOST) + " render " + VORNIKEL_VST3_BUNDLE +
                              " --rate 48000 --block 128 --frames 1000 --script " + script.string() + " --out " +
                              wav.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // 1000 frames of 2 channels at 4 bytes a sample make 8000 bytes after the header.
  EXPECT_EQ(std::filesystem::file_size(wav), test_support::kFloatWavHeaderBytes + 1000u * 2 * sizeof(float));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plugin_host
