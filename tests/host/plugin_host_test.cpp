// The command-line host: its script format, its WAV files, and its run against the built .clap.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/params/parameter_id.h"
#include "tests/host/plugin_host_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tools/plugin-host/clap_loaded_plugin.h"
#include "tools/plugin-host/render.h"
#include "tools/plugin-host/script.h"
#include "tools/plugin-host/wav_writer.h"

namespace plugin_host {
namespace {

using Kind = NoteCommand::Kind;

using test_support::file_bytes;
using test_support::kFloatWavHeaderBytes;
using test_support::riff_chunks;
using test_support::RiffChunk;
using test_support::u16_at;
using test_support::u32_at;

TEST(PluginHostScript, ParsesEveryCommandAndSortsBySample) {
  const Script script = parse_script(
      "# a chord\n"
      "\n"
      "100 off 60\n"
      "0 on 60 0.8\n"
      "  0   on 64 1 \r\n"
      "50 cc 64 127\n"
      "50 bend 8192\n"
      "60 pressure 0\n"
      "100 off 64 0.5\n");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 7u);
  struct Expected {
    uint64_t sample;
    Kind kind;
    int number;
    double velocity;
    int value;
  };
  const Expected expected[] = {{0, Kind::NoteOn, 60, 0.8, 0},      {0, Kind::NoteOn, 64, 1.0, 0},
                               {50, Kind::Controller, 64, 0.0, 127}, {50, Kind::PitchBend, 0, 0.0, 8192},
                               {60, Kind::ChannelPressure, 0, 0.0, 0}, {100, Kind::NoteOff, 60, 0.0, 0},
                               {100, Kind::NoteOff, 64, 0.5, 0}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const ScriptEvent& event = script.events[i];
    EXPECT_EQ(event.sample, expected[i].sample);
    EXPECT_EQ(event.command.kind, expected[i].kind);
    EXPECT_EQ(event.command.number, expected[i].number);
    EXPECT_EQ(event.command.velocity, expected[i].velocity);
    EXPECT_EQ(event.command.value, expected[i].value);
  }
}

TEST(PluginHostScript, NamesTheFirstBadLine) {
  const char* bad_lines[] = {"x on 60 0.5", "-1 on 60 0.5", "0 on 128 0.5", "0 on 60 1.5", "0 on 60",
                             "0 off", "0 cc 1 128", "0 bend 16384", "0 pressure 200", "0 hold 1", "0",
                             "0 on 60 0.5 extra"};
  for (const char* line : bad_lines) {
    SCOPED_TRACE(line);
    const Script script = parse_script(std::string("0 on 60 0.5\n# fine\n") + line + "\n");
    EXPECT_EQ(script.error.rfind("line 3: ", 0), 0u) << script.error;
    EXPECT_TRUE(script.events.empty());
  }
}

TEST(PluginHostWav, WritesInterleavedFloatSamplesWithACorrectHeader) {
  const std::filesystem::path path = test_support::temp_file("vornikel-wav-test.wav");
  std::string error;
  ASSERT_TRUE(write_float_wav(path, 44100, {{0.5f, -1.0f, 0.25f}, {1.0f, 0.0f, -0.5f}}, error)) << error;
  const std::vector<char> bytes = file_bytes(path);
  std::filesystem::remove(path);
  ASSERT_EQ(bytes.size(), kFloatWavHeaderBytes + 3 * 2 * 4);
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(u32_at(bytes, 16), 18u) << "fmt chunk with the extension size";
  EXPECT_EQ(u16_at(bytes, 20), 3) << "IEEE float";
  EXPECT_EQ(u16_at(bytes, 22), 2);
  EXPECT_EQ(u32_at(bytes, 24), 44100u);
  EXPECT_EQ(u32_at(bytes, 28), 44100u * 8);
  EXPECT_EQ(u16_at(bytes, 32), 8);
  EXPECT_EQ(u16_at(bytes, 34), 32);
  EXPECT_EQ(u16_at(bytes, 36), 0) << "no format extension";
  EXPECT_EQ(std::string(bytes.data() + 38, 4), "fact");
  EXPECT_EQ(u32_at(bytes, 42), 4u);
  EXPECT_EQ(u32_at(bytes, 46), 3u) << "frames";
  EXPECT_EQ(std::string(bytes.data() + 50, 4), "data");
  EXPECT_EQ(u32_at(bytes, 54), 24u);
  float samples[6];
  std::memcpy(samples, bytes.data() + kFloatWavHeaderBytes, sizeof(samples));
  EXPECT_EQ(std::vector<float>(samples, samples + 6), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.25f, -0.5f}));
}

TEST(PluginHostRender, PlaysAScriptThroughTheBuiltPluginInOddBlocks) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_clap_plugin(VORNIKEL_CLAP_FILE, error);
  ASSERT_NE(plugin, nullptr) << error;
  EXPECT_EQ(plugin->info().name, "Vornikel");
  const Script script = parse_script("0 on 60 0.8\n37 on 67 0.8\n500 cc 64 127\n700 off 60\n999 off 67\n5000 off 1\n");
  ASSERT_EQ(script.error, "");
  for (uint32_t block : {1u, 37u, 512u}) {
    SCOPED_TRACE("block " + std::to_string(block));
    const auto channels = render(*plugin, script.events, {.sample_rate = 44100.0, .block_frames = block,
                                                          .length_frames = 1000}, error);
    ASSERT_TRUE(channels.has_value()) << error;
    ASSERT_EQ(channels->size(), 2u);
    for (const std::vector<float>& channel : *channels) {
      ASSERT_EQ(channel.size(), 1000u);
      for (float sample : channel) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

TEST(PluginHostRender, ReportsARefusedActivation) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_clap_plugin(VORNIKEL_CLAP_FILE, error);
  ASSERT_NE(plugin, nullptr) << error;
  EXPECT_FALSE(render(*plugin, {}, {.sample_rate = -1.0, .block_frames = 64, .length_frames = 10}, error));
  EXPECT_NE(error.find("refused to activate"), std::string::npos) << error;
}

TEST(PluginHostExecutable, WritesAWavOfTheRequestedLength) {
  const std::filesystem::path script = test_support::temp_file("vornikel-host-script.txt");
  const std::filesystem::path wav = test_support::temp_file("vornikel-host-out.wav");
  std::ofstream(script) << "0 on 60 0.8\n100 bend 0\n2000 off 60\n";
  const std::string command = std::string(VORNIKEL_PLUGIN_HOST) + " render " + VORNIKEL_CLAP_FILE +
                              " --rate 48000 --block 300 --frames 4321 --script " + script.string() + " --out " +
                              wav.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<char> bytes = file_bytes(wav);
  std::filesystem::remove(script);
  std::filesystem::remove(wav);
  ASSERT_EQ(bytes.size(), kFloatWavHeaderBytes + 4321u * 2 * sizeof(float));
  EXPECT_EQ(u32_at(bytes, 24), 48000u);
  // A float format's fmt chunk has its extension size, and a fact chunk holds the frames.
  ASSERT_EQ(riff_chunks(bytes),
            (std::vector<RiffChunk>{{"fmt ", 20, 18}, {"fact", 46, 4}, {"data", 58, 4321u * 2 * sizeof(float)}}));
  EXPECT_EQ(u16_at(bytes, 20), 3) << "IEEE float";
  EXPECT_EQ(u16_at(bytes, 36), 0) << "no format extension";
  EXPECT_EQ(u32_at(bytes, 46), 4321u) << "frames";
}

// A script that does not parse, or a folder that opens but does not read.
TEST(PluginHostExecutable, FailsOnABadScriptWithoutWriting) {
  const std::filesystem::path script = test_support::temp_file("vornikel-host-bad-script.txt");
  const std::filesystem::path folder = test_support::temp_file("vornikel-host-script-folder");
  const std::filesystem::path wav = test_support::temp_file("vornikel-host-never.wav");
  std::ofstream(script) << "0 on 60 0.8\nsoon off 60\n";
  std::filesystem::create_directory(folder);
  struct Case {
    std::filesystem::path script;
    std::string message;
  };
  const Case cases[] = {{script, script.string() + ": line 2: bad sample position"},
                        {folder, "cannot read " + folder.string() + ": "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const testing::HostRun run = testing::run_host(std::string("render ") + VORNIKEL_CLAP_FILE + " --script " +
                                                   c.script.string() + " --out " + wav.string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(wav));
  }
  std::filesystem::remove(script);
  std::filesystem::remove(folder);
}

// Rendering needs `render` and an output file; describing takes no render options.
TEST(PluginHostExecutable, RefusesAMisusedCommandLine) {
  const std::string host = VORNIKEL_PLUGIN_HOST;
  const std::string clap = VORNIKEL_CLAP_FILE;
  const std::string wav = test_support::temp_file("vornikel-host-misused.wav");
  const std::string command_lines[] = {host, host + " render", host + " render " + clap,
                                       host + " render " + clap + " --frames 10", host + " " + clap + " --out " + wav,
                                       host + " " + clap + " --frames 10"};
  for (const std::string& command_line : command_lines) {
    SCOPED_TRACE(command_line);
    const int status = std::system((command_line + " > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
  EXPECT_FALSE(std::filesystem::exists(wav));
}

TEST(PluginHostExecutable, DescribesThePluginWithoutACommand) {
  const std::string command = std::string(VORNIKEL_PLUGIN_HOST) + " " + VORNIKEL_CLAP_FILE;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char chunk[256];
  for (size_t got; (got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;) output.append(chunk, got);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  EXPECT_EQ(output.rfind("standard: CLAP\n", 0), 0u) << output;
  EXPECT_NE(output.find("\nname: Vornikel\n"), std::string::npos) << output;
  // The id texts that --param takes stand beside the numbers, and the presets that --preset takes follow.
  const std::string delay_mix = std::to_string(framework::numeric_parameter_id("fx_delay_mix"));
  EXPECT_NE(output.find("\n  " + delay_mix + " fx_delay_mix \"Delay Mix\" in \"Effects/Delay\" "), std::string::npos)
      << output;
  const size_t presets = output.find("\nfactory presets: 51\n  0 \"Init\"\n");
  ASSERT_NE(presets, std::string::npos) << output;
  EXPECT_NE(output.find("\n  11 \"Sir Halbrin\"\n", presets), std::string::npos) << output;
}

}  // namespace
}  // namespace plugin_host
