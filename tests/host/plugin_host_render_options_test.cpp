// The render command's starting sound: a factory preset, parameter settings and a saved state,
// checked against the same values sent in-process as parameter events.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/parameter_id.h"
#include "tests/host/plugin_host_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tools/plugin-host/clap/loaded_plugin.h"
#include "tools/plugin-host/factory_presets/factory_preset_values.h"
#include "tools/plugin-host/parameter_setting.h"
#include "tools/plugin-host/render.h"
#include "tools/plugin-host/script.h"

namespace plugin_host {
namespace {

// Both sides of the comparisons play this one text: the fixture writes it to the script file for
// the command line, and render_with_events parses it in-process. The note is let go at sample
// 6000, well inside the 24000 frames, so its release is compared too.
constexpr const char* kScript = "0 on 69 0.8\n6000 off 69\n";
constexpr uint64_t kFrames = 24000;

using testing::HostRun;
using testing::run_host;

// The script rendered in-process from a fresh instance given `values` as parameter events
// before the first block, interleaved like the file.
std::vector<float> render_with_events(const std::vector<ParameterValue>& values) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_clap_plugin(VORNIKEL_CLAP_FILE, error);
  EXPECT_NE(plugin, nullptr) << error;
  // A function that returns a value cannot use the ASSERT macros, so a failed load is recorded by
  // EXPECT and an empty vector goes back, which then differs from a full render.
  if (plugin == nullptr) return {};
  // The values go in the order given, so a later one for the same id comes after an earlier one
  // and replaces it.
  for (const ParameterValue& value : values) plugin->set_parameter(value);
  const Script script = parse_script(kScript);
  // Only the length is set here. The sample rate and block size stay at the defaults of the
  // options struct, and the exact comparison with the file relies on the command line starting
  // from matching ones.
  const auto channels = render(*plugin, script.events, {.length_frames = kFrames}, error);
  EXPECT_TRUE(channels.has_value()) << error;
  if (!channels) return {};
  std::vector<float> interleaved;
  // Frame by frame, then channel by channel: two channels give left 0, right 0, left 1, right 1,
  // and 48000 samples in the end.
  for (uint64_t i = 0; i < kFrames; ++i) {
    for (const std::vector<float>& channel : *channels) interleaved.push_back(channel[i]);
  }
  return interleaved;
}

// Holds the three paths a test's command lines share. Only the script exists when a test body
// starts, so a WAV file found later was made by a run of that test.
class PluginHostRenderOptions : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a child process opens it.
  void SetUp() override { std::ofstream(script_) << kScript; }
  void TearDown() override {
    // Removing a path that does not exist is no error, so tests that end without a WAV or state
    // file need no special case.
    std::filesystem::remove(script_);
    std::filesystem::remove(wav_);
    std::filesystem::remove(state_);
  }

  // Renders the script with these extra options into wav_.
  HostRun render_cli(const std::string& options, const char* plugin = VORNIKEL_CLAP_FILE) const {
    // The options are pasted in as shell words, so a name with a space needs its own quotes. They
    // stand before the fixture's --frames, so a bad --frames in them is followed by a good one and
    // must still be refused.
    return run_host("render " + std::string(plugin) + " " + options + " --frames " + std::to_string(kFrames) +
                    " --script " + script_.string() + " --out " + wav_.string());
  }
  // Builds a state by hand that sets the tuning and nothing else: the JSON text behind a length of
  // eight bytes, lowest byte first.
  void write_tuning_state(float hz) const {
    const std::string json =
        R"({"version":"0.1.0","params":{"tuning":{"f32":)" + std::to_string(hz) + R"(}},"fields":{}})";
    std::string framed(8, '\0');
    // For 415 the text is 70 bytes long, so the first byte is 0x46 and the other seven are 0. The
    // size is widened to 64 bits first because the last shift is by 56.
    for (size_t i = 0; i < 8; ++i) framed[i] = static_cast<char>(static_cast<uint64_t>(json.size()) >> (8 * i));
    // Writing a std::string puts out its whole size, zero bytes of the length included; binary
    // mode keeps the bytes as they are.
    std::ofstream(state_, std::ios::binary) << framed << json;
  }

  std::filesystem::path script_ = test_support::temp_file("vornikel-options-a4.txt");
  std::filesystem::path wav_ = test_support::temp_file("vornikel-options.wav");
  // SetUp does not make this file. A test fills it with write_tuning_state, with its own bytes or
  // through --save-state.
  std::filesystem::path state_ = test_support::temp_file("vornikel-options.state");
};

// Pairs the number derived from an id text with a value in the parameter's own units, such as 415
// for the tuning, not one scaled to 0 to 1.
ParameterValue value_of(const char* id, double plain) { return {framework::numeric_parameter_id(id), plain}; }

// The "preset" parameter is refused by its id text and by its number alike.
const std::string kPresetNumber = std::to_string(framework::numeric_parameter_id("preset"));
// The part of the message after the option. The cases put "--param" and the id in front, in the
// form it was typed, text or number.
const std::string kPresetNamesOnly =
    "the preset parameter only names the last preset loaded and changes no sound; --preset loads a preset";

TEST(PluginHostFactoryPreset, GivesThePresetsValuesWithTheSelectionLast) {
  std::string error;
  const auto by_name = factory_preset_values("Sir Halbrin", error);
  ASSERT_TRUE(by_name.has_value()) << error;
  const auto by_number = factory_preset_values("11", error);
  const auto by_other_case = factory_preset_values("sir halbrin", error);
  // Both are checked before they are dereferenced below, and the equal sizes asserted next keep
  // the shared index in range for the three lists.
  ASSERT_TRUE(by_number && by_other_case);
  ASSERT_EQ(by_number->size(), by_name->size());
  ASSERT_EQ(by_other_case->size(), by_name->size());
  for (size_t i = 0; i < by_name->size(); ++i) {
    EXPECT_EQ((*by_number)[i].id, (*by_name)[i].id);
    EXPECT_EQ((*by_number)[i].plain, (*by_name)[i].plain);
  }
  // The selection is the last entry and holds the preset's number as a plain value: 11 for this
  // one.
  EXPECT_EQ(by_name->back().id, framework::numeric_parameter_id("preset"));
  EXPECT_EQ(by_name->back().plain, 11.0);
  // The flag makes a missing reverb mix fail; without it the loop would pass silently when no
  // entry has that id.
  bool has_reverb_mix = false;
  for (const ParameterValue& value : *by_name) {
    if (value.id == framework::numeric_parameter_id("fx_reverb_mix")) {
      has_reverb_mix = true;
      // 0.06 has no exact binary form, and a value that has been through a float differs slightly
      // from the double written here, so a small tolerance is allowed.
      EXPECT_NEAR(value.plain, 0.06, 1e-6);
    }
  }
  EXPECT_TRUE(has_reverb_mix);
}

TEST(PluginHostFactoryPreset, NamesAnUnknownPreset) {
  // A misspelt name, the first number past the 51 presets counted from 0, a negative number and an
  // empty name. The empty one must still show up in the message, as a bare pair of quotes.
  for (const char* wrong : {"Sir Halbrn", "51", "-1", ""}) {
    SCOPED_TRACE(wrong);
    std::string error;
    EXPECT_FALSE(factory_preset_values(wrong, error).has_value());
    EXPECT_NE(error.find(std::string("\"") + wrong + "\""), std::string::npos) << error;
  }
}

TEST(PluginHostParameterSetting, TakesAnIdTextOrNumberAndAPlainValueInRange) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_clap_plugin(VORNIKEL_CLAP_FILE, error);
  ASSERT_NE(plugin, nullptr) << error;
  const uint32_t tuning = framework::numeric_parameter_id("tuning");
  for (const std::string& setting : {std::string("tuning=415"), std::to_string(tuning) + "=415"}) {
    SCOPED_TRACE(setting);
    const auto value = parse_parameter_setting(setting, plugin->info(), error);
    ASSERT_TRUE(value.has_value()) << error;
    EXPECT_EQ(value->id, tuning);
    EXPECT_EQ(value->plain, 415.0);
  }
  struct Case {
    const char* setting;
    const char* named;  // what the message must quote
  };
  // The message quotes the part that is wrong: the id when it is unknown, the value when it is out
  // of range or no number, and the whole setting when the equals sign or the id is missing.
  const Case cases[] = {{"fx_dleay_on=1", "\"fx_dleay_on\""}, {"tuning=400", "\"400\""},
                        {"tuning=loud", "\"loud\""},          {"tuning=", "\"\""},
                        {"tuning", "\"tuning\""},             {"=1", "\"=1\""},
                        {"tuning=nan", "\"nan\""},            {"123=1", "\"123\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Emptied for each case, so that a message left by the one before cannot satisfy the search
    // below.
    error.clear();
    EXPECT_FALSE(parse_parameter_setting(c.setting, plugin->info(), error).has_value());
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

// The preset's own delay mix is 0, so the settings raise it too, to be heard.
TEST_F(PluginHostRenderOptions, PresetAndParamsSoundAsTheSameValuesSentAsEvents) {
  const HostRun run = render_cli("--preset \"Sir Halbrin\" --param fx_delay_on=1 --param fx_delay_mix=0.5");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<float> rendered = test_support::wav_samples(wav_);
  ASSERT_EQ(rendered.size(), kFrames * 2);

  std::string error;
  const std::vector<ParameterValue> preset = *factory_preset_values("Sir Halbrin", error);
  // The settings come after the preset's values, as the command line is expected to apply them.
  // The other way round, the preset's delay mix of 0 would undo the 0.5.
  std::vector<ParameterValue> values = preset;
  values.push_back(value_of("fx_delay_on", 1.0));
  values.push_back(value_of("fx_delay_mix", 0.5));
  EXPECT_EQ(rendered, render_with_events(values));

  // The preset and the settings each change the sound.
  const std::vector<float> preset_only = render_with_events(preset);
  // Equality alone would also hold if both sides ignored the values, so the settings must differ
  // from the preset alone, and the preset from the untouched plug-in.
  EXPECT_NE(rendered, preset_only);
  EXPECT_NE(preset_only, render_with_events({}));
}

TEST_F(PluginHostRenderOptions, StateLoadsBeforeThePresetAndTheSettings) {
  // 415 is exact as a float and is printed as 415.000000, so the state and the event below carry
  // the same value and the samples can be compared for equality.
  write_tuning_state(415.0f);
  const HostRun run = render_cli("--state " + state_.string() + " --param fx_delay_on=1");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(test_support::wav_samples(wav_), render_with_events({value_of("tuning", 415.0), value_of("fx_delay_on", 1.0)}));
}

TEST_F(PluginHostRenderOptions, TheVst3BundleTakesTheSameOptionsAlike) {
  write_tuning_state(415.0f);
  const std::string options = "--state " + state_.string() + " --preset 11 --param fx_delay_mix=0.5";
  const HostRun clap = render_cli(options);
  ASSERT_EQ(clap.status, 0) << clap.output;
  // Read now, because the second run writes to the same path.
  const std::vector<float> clap_samples = test_support::wav_samples(wav_);
  const HostRun vst3 = render_cli(options, VORNIKEL_VST3_BUNDLE);
  ASSERT_EQ(vst3.status, 0) << vst3.output;
  EXPECT_EQ(test_support::wav_samples(wav_), clap_samples);
}

// A mistake in what is asked exits 2; a file that cannot be read, or a state the plug-in refuses, 1.
TEST_F(PluginHostRenderOptions, EachBadOptionFailsNamingItAndWritesNoFile) {
  std::ofstream(state_) << "not a state";
  struct Case {
    std::string options;
    std::string named;
    int status;
  };
  const Case cases[] = {
      {"--preset \"Sir Halbrn\"", "\"Sir Halbrn\"", 2},
      {"--preset 51", "\"51\"", 2},
      {"--preset \"Sir Halbrin\" --param fx_dleay_on=1", "\"fx_dleay_on\"", 2},
      {"--param fx_delay_on=2", "\"2\"", 2},
      {"--param preset=3", "--param preset: " + kPresetNamesOnly, 2},
      {"--param " + kPresetNumber + "=3", "--param " + kPresetNumber + ": " + kPresetNamesOnly, 2},
      {"--state " + state_.string(), state_.string() + ": the plug-in did not load this state", 1},
      {"--state " + state_.string() + "-missing", "cannot read " + state_.string() + "-missing", 1},
      {"--frames 10x", "--frames takes a whole number of frames, not \"10x\"", 2},
      {"--frames -5", "--frames takes a whole number of frames, not \"-5\"", 2},
      {"--block 0", "--block takes a whole number of frames above 0, not \"0\"", 2},
      {"--rate 0.5", "--rate takes a whole number of Hz from 1 to 768000, not \"0.5\"", 2},
      {"--rate nan", "--rate takes a whole number of Hz from 1 to 768000, not \"nan\"", 2},
      {"--rate 44100.5", "--rate takes a whole number of Hz from 1 to 768000, not \"44100.5\"", 2},
      {"--frobnicate", "render has no option \"--frobnicate\"", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const HostRun run = render_cli(c.options);
    // The status comes from pclose in the form wait gives, so the exit code can be taken from it
    // only once the process is known to have exited by itself.
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), c.status);
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    EXPECT_LE(std::ranges::count(run.output, '\n'), 2) << "the mistake alone, not the usage: " << run.output;
    EXPECT_FALSE(std::filesystem::exists(wav_));
  }
  // More frames than a WAV file holds fail before the render would hold them all in memory.
  const HostRun huge =
      run_host("render " + std::string(VORNIKEL_CLAP_FILE) + " --frames 99999999999 --out " + wav_.string());
  EXPECT_EQ(WEXITSTATUS(huge.status), 2);
  // The limit follows from the 32-bit RIFF size, which counts all but the first 8 bytes of the
  // file: 50 bytes of header and 8 per stereo frame. 536870905 frames give 4294967290, which fits
  // under 4294967295; one more gives 4294967298, which does not.
  const std::string named = "--frames 99999999999 is more than a float WAV file of 2 channels holds (536870905 frames)";
  EXPECT_NE(huge.output.find(named), std::string::npos) << huge.output;
  EXPECT_FALSE(std::filesystem::exists(wav_));
}

// Without --frames the length is a second at --rate: a rate too high is named as the option given.
TEST_F(PluginHostRenderOptions, ARateTooHighIsNamedAsTheRate) {
  // A second at this rate is 600000000 frames, more than the 536870905 a stereo WAV file holds.
  // The length check could therefore fire as well, and blame an option the user did not give.
  const HostRun run = run_host("render " + std::string(VORNIKEL_CLAP_FILE) + " --rate 600000000 --out " + wav_.string());
  EXPECT_EQ(WEXITSTATUS(run.status), 2);
  EXPECT_NE(run.output.find("--rate takes a whole number of Hz from 1 to 768000, not \"600000000\""),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("--frames"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(wav_));
}

// A file that cannot be made says why, before the render, and the render leaves none behind.
TEST_F(PluginHostRenderOptions, AnOutputThatCannotBeCreatedNamesTheReason) {
  const std::string folder = test_support::temp_file("a-folder");
  std::filesystem::create_directory(folder);
  // The parent folder does not exist, so creating the file fails with another reason than a path
  // that is itself a folder.
  const std::string missing = state_.string() + "-missing/state";
  struct Case {
    std::string options;
    std::string named;
  };
  // The last two cases have a good --out and a bad --save-state: the WAV file must be absent
  // although nothing is wrong with its own path.
  const Case cases[] = {
      {"--out " + folder, "cannot create " + folder + ": Is a directory"},
      {"--out " + wav_.string() + " --save-state " + folder, "cannot create " + folder + ": Is a directory"},
      {"--out " + wav_.string() + " --save-state " + missing,
       "cannot create " + missing + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const HostRun run = run_host("render " + std::string(VORNIKEL_CLAP_FILE) + " --frames 10 " + c.options);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(wav_));
  }
}

// A state saved with the settings alone (no frames rendered) starts the same sound as the settings.
// Each standard starts with no state file and renders from the one it wrote: the two standards save
// the same bytes, so a state left from the other would pass for one that was never written.
TEST_F(PluginHostRenderOptions, ASavedStateRendersAsTheSettingsThatMadeIt) {
  const std::string settings = "--preset \"Sir Halbrin\" --param fx_delay_on=1 --param fx_delay_mix=0.5";
  for (const char* plugin : {VORNIKEL_CLAP_FILE, VORNIKEL_VST3_BUNDLE}) {
    SCOPED_TRACE(plugin);
    std::filesystem::remove(state_);
    ASSERT_FALSE(std::filesystem::exists(state_));
    // No frames are rendered, so the state holds what the settings alone gave. The empty WAV file
    // made on the way is replaced by the next run.
    const HostRun made = run_host("render " + std::string(plugin) + " " + settings + " --frames 0 --save-state " +
                                  state_.string() + " --out " + wav_.string());
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(std::filesystem::exists(state_));
    const HostRun with_settings = render_cli(settings, plugin);
    ASSERT_EQ(with_settings.status, 0) << with_settings.output;
    const std::vector<float> expected = test_support::wav_samples(wav_);
    const HostRun with_state = render_cli("--state " + state_.string(), plugin);
    ASSERT_EQ(with_state.status, 0) << with_state.output;
    // Guards the comparison below: two empty results would be equal as well.
    ASSERT_EQ(expected.size(), kFrames * 2);
    EXPECT_EQ(test_support::wav_samples(wav_), expected);
    EXPECT_NE(expected, render_with_events({})) << "the settings change the sound";
  }
}

// Events at or past the end are left out, and a line says so; the render still succeeds.
TEST_F(PluginHostRenderOptions, TellsOfScriptEventsPastTheEnd) {
  struct Case {
    const char* script;
    const char* notice;  // empty: none
  };
  // The frames run from 0 to 23999, so an event at 24000 is already past them. In the last case
  // the earlier event stands on the later line, so the notice must name the first by sample, not
  // by line.
  const Case cases[] = {
      {kScript, ""},
      {"0 on 69 0.8\n24000 off 69\n",
       "plugin-host: not played: 1 script event at or past --frames 24000 (the first at sample 24000)\n"},
      {"0 on 69 0.8\n30000 off 69\n24001 cc 64 127\n",
       "plugin-host: not played: 2 script events at or past --frames 24000 (the first at sample 24001)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Opening the stream empties the file, so this replaces the script from SetUp or from the case
    // before.
    std::ofstream(script_) << c.script;
    const HostRun run = render_cli("");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(test_support::wav_samples(wav_).size(), kFrames * 2);
    // An empty text is found in every output, so the case without a notice has to look for the
    // absence of its wording instead.
    if (*c.notice == '\0') {
      EXPECT_EQ(run.output.find("not played"), std::string::npos) << run.output;
    } else {
      EXPECT_NE(run.output.find(c.notice), std::string::npos) << run.output;
    }
  }
}

}  // namespace
}  // namespace plugin_host
