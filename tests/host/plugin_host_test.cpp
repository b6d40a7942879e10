// The command-line host: its script format, its WAV files, and its run against the built .clap.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/params/parameter_id.h"
#include "tests/host/plugin_host_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tools/plugin-host/clap/loaded_plugin.h"
#include "tools/plugin-host/render.h"
#include "tools/plugin-host/script.h"

namespace plugin_host {
namespace {

using Kind = NoteCommand::Kind;

using test_support::file_bytes;
using test_support::kFloatWavHeaderBytes;
using test_support::riff_chunks;
using test_support::RiffChunk;
using test_support::u16_at;
using test_support::u32_at;

// The lines are out of order on purpose, and two of the nine, the remark and the blank one, give
// no event. Leading and repeated spaces and a carriage return at the end of a line are accepted,
// and a note-off may leave out its velocity.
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
  // Stops the test here on a wrong count, since the loop below indexes seven events.
  ASSERT_EQ(script.events.size(), 7u);
  struct Expected {
    uint64_t sample;
    Kind kind;
    // The key of a note or the number of a controller; 0 for bend and pressure, which have
    // neither.
    int number;
    double velocity;
    int value;
  };
  // Sorted by sample, with lines of the same sample in the order they were written: at 100, the
  // note-off for 60 stands before the one for 64. Fields a command does not use stay 0, as does
  // the velocity of a note-off given without one.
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
    // Exact equality works because the text 0.8 must be read as the same nearest double that the
    // compiler makes of the literal.
    EXPECT_EQ(event.command.velocity, expected[i].velocity);
    EXPECT_EQ(event.command.value, expected[i].value);
  }
}

// Each message names the line, the word that is wrong and what it may be.
TEST(PluginHostScript, NamesTheFirstBadLine) {
  struct Case {
    const char* line;
    const char* named;
  };
  // Keys, controllers and most values have 7 bits, so 128 is the first refused; the bend has 14,
  // so 16384 is. A wrong number of values is reported with its count, and the noun follows it: 1
  // value, but 0 or 3 values.
  const Case cases[] = {
      {"x on 60 0.5", "sample position \"x\" is not a whole number from 0"},
      {"-1 on 60 0.5", "sample position \"-1\" is not a whole number from 0"},
      {"0 on 128 0.5", "key \"128\" is not a whole number from 0 to 127"},
      {"0 on 60 1.5", "velocity \"1.5\" is not a number from 0 to 1"},
      {"0 on 60", "\"on\" takes on <key> <velocity>, not 1 value"},
      {"0 off", "\"off\" takes off <key> [<velocity>], not 0 values"},
      {"0 cc 1 128", "value \"128\" is not a whole number from 0 to 127"},
      {"0 cc 200 1", "controller \"200\" is not a whole number from 0 to 127"},
      {"0 bend 16384", "value \"16384\" is not a whole number from 0 to 16383, 8192 the centre"},
      {"0 pressure 200", "value \"200\" is not a whole number from 0 to 127"},
      {"0 hold 1", "unknown command \"hold\" (on, off, cc, bend or pressure)"},
      {"0", "no command after the sample position (on, off, cc, bend or pressure)"},
      {"0 on 60 0.5 extra", "\"on\" takes on <key> <velocity>, not 3 values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The bad line is put third, behind a good line and a comment, which shows that comment lines
    // count towards the number in the message.
    const Script script = parse_script(std::string("0 on 60 0.5\n# fine\n") + c.line + "\n");
    EXPECT_EQ(script.error, std::string("line 3: ") + c.named);
    EXPECT_TRUE(script.events.empty());
  }
}

// A control byte makes a line no text: the message names it and quotes its word escaped, the
// start of a long one, and is never cut short at a NUL.
TEST(PluginHostScript, RefusesALineWithAControlByteNamingItEscaped) {
  using namespace std::string_literals;
  struct Case {
    // A std::string, and not a C string as in the test above, because the first case holds a zero
    // byte that would end a C string.
    std::string line;
    std::string named;
  };
  // The zero byte does not end the quoted word, and a control byte is refused in a comment too. A
  // typed backslash is doubled, so that a backslash followed by 0 can be told from an escaped zero
  // byte. In the last case the quote stops after 32 bytes, the 31 letters and the control byte,
  // and the message says "a word starting".
  const Case cases[] = {
      {"0 on 69 0.8\0junk"s, R"(a control byte (\0) in "0.8\0junk": not a text script)"},
      {"# \x1b[31mred", R"(a control byte (\x1b) in "\x1b[31mred": not a text script)"},
      {"0 on 6\\0\x01 0.5", R"(a control byte (\x01) in "6\\0\x01": not a text script)"},
      {"0 on 60\x7f 0.5", R"(a control byte (\x7f) in "60\x7f": not a text script)"},
      {"0 on 60 0.5\r\x0c", R"(a control byte (\x0c) in "\x0c": not a text script)"},
      {std::string(31, 'x') + "\x01yyyy",
       "a control byte (\\x01) in a word starting \"" + std::string(31, 'x') + "\\x01\": not a text script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const Script script = parse_script("0 on 60 0.5\n# fine\n" + c.line + "\n0 on x 0.5\n");
    EXPECT_EQ(script.error, "line 3: " + c.named);
    EXPECT_TRUE(script.events.empty());
  }
}

// Bytes from 0x80 up are text: a UTF-8 comment is taken, and a message quotes them as they are.
TEST(PluginHostScript, TakesUtf8AsText) {
  // The two escaped bytes are the UTF-8 form of U+0085, a control character by Unicode; its bytes
  // are both above 0x7f, and the check goes by bytes, so it passes.
  const Script script = parse_script("# Grüße, ½ Takt \xc2\x85\n0 on 60 0.8\n");
  EXPECT_EQ(script.error, "");
  EXPECT_EQ(script.events.size(), 1u);
  // The extra letter still makes the velocity no number, so the line fails for its value and not
  // for its bytes.
  EXPECT_EQ(parse_script("0 on 60 0.8é\n").error, "line 1: velocity \"0.8é\" is not a number from 0 to 1");
}

TEST(PluginHostRender, PlaysAScriptThroughTheBuiltPluginInOddBlocks) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_clap_plugin(VORNIKEL_CLAP_FILE, error);
  ASSERT_NE(plugin, nullptr) << error;
  EXPECT_EQ(plugin->info().name, "Vornikel");
  // The events sit at awkward places for the block sizes below: 37 starts the second block of 37,
  // 500 falls inside a block of 512, 999 is the last frame, and 5000 lies past the end and must do
  // no harm.
  const Script script = parse_script("0 on 60 0.8\n37 on 67 0.8\n500 cc 64 127\n700 off 60\n999 off 67\n5000 off 1\n");
  ASSERT_EQ(script.error, "");
  // One instance is rendered three times, so each run must leave it fit for the next. 1000 frames
  // are no multiple of 37 or 512: 27 blocks of 37 make 999 and leave a block of a single frame,
  // and after one block of 512 there are 488 left.
  for (uint32_t block : {1u, 37u, 512u}) {
    SCOPED_TRACE("block " + std::to_string(block));
    const auto channels = render(*plugin, script.events, {.sample_rate = 44100.0, .block_frames = block,
                                                          .length_frames = 1000}, error);
    ASSERT_TRUE(channels.has_value()) << error;
    ASSERT_EQ(channels->size(), 2u);
    for (const std::vector<float>& channel : *channels) {
      ASSERT_EQ(channel.size(), 1000u);
      // ASSERT ends the test at the first infinite or NaN sample, where EXPECT could report
      // thousands.
      for (float sample : channel) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

TEST(PluginHostRender, ReportsARefusedActivation) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_clap_plugin(VORNIKEL_CLAP_FILE, error);
  ASSERT_NE(plugin, nullptr) << error;
  // A negative sample rate is handed straight to render, without the command line's range check,
  // so that the refusal comes at activation and has to reach the caller as an empty result with a
  // message.
  EXPECT_FALSE(render(*plugin, {}, {.sample_rate = -1.0, .block_frames = 64, .length_frames = 10}, error));
  EXPECT_NE(error.find("refused to activate"), std::string::npos) << error;
}

TEST(PluginHostExecutable, WritesAWavOfTheRequestedLength) {
  const std::filesystem::path script = test_support::temp_file("vornikel-host-script.txt");
  const std::filesystem::path wav = test_support::temp_file("vornikel-host-out.wav");
  std::ofstream(script) << "0 on 60 0.8\n100 bend 0\n2000 off 60\n";
  // Only standard output is thrown away; what the program writes to standard error still shows in
  // the test's log.
  const std::string command = std::string(VORNIKEL_PLUGIN_HOST) + " render " + VORNIKEL_CLAP_FILE +
                              " --rate 48000 --block 300 --frames 4321 --script " + script.string() + " --out " +
                              wav.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<char> bytes = file_bytes(wav);
  std::filesystem::remove(script);
  std::filesystem::remove(wav);
  // 4321 frames of two 4-byte samples are 34568 bytes of data. The length is no multiple of the
  // block of 300: 14 blocks make 4200 frames and the last has 121, so a render that wrote whole
  // blocks would miss this size.
  ASSERT_EQ(bytes.size(), kFloatWavHeaderBytes + 4321u * 2 * sizeof(float));
  EXPECT_EQ(u32_at(bytes, 24), 48000u);
  // A float format's fmt chunk has its extension size, and a fact chunk holds the frames.
  ASSERT_EQ(riff_chunks(bytes),
            (std::vector<RiffChunk>{{"fmt ", 20, 18}, {"fact", 46, 4}, {"data", 58, 4321u * 2 * sizeof(float)}}));
  EXPECT_EQ(u16_at(bytes, 20), 3) << "IEEE float";
  // The extension size is the last field of the 18-byte format chunk, 16 bytes into content that
  // starts at 20.
  EXPECT_EQ(u16_at(bytes, 36), 0) << "no format extension";
  EXPECT_EQ(u32_at(bytes, 46), 4321u) << "frames";
}

// The line that tells what render wrote counts in words that agree with the counts.
TEST(PluginHostExecutable, SaysWhatItWroteWithNounsThatAgreeWithTheCounts) {
  const std::string wav = test_support::temp_file("vornikel-host-counted.wav");
  const std::pair<const char*, const char*> cases[] = {{"1", "wrote 1 frame of 2 channels to "},
                                                       {"2", "wrote 2 frames of 2 channels to "}};
  for (const auto& [frames, wrote] : cases) {
    SCOPED_TRACE(frames);
    const testing::HostRun run =
        testing::run_host(std::string("render ") + VORNIKEL_CLAP_FILE + " --frames " + frames + " --out " + wav);
    EXPECT_EQ(run.status, 0) << run.output;
    // The path and the line end are part of the search, so the sentence must end right after the
    // file's name.
    EXPECT_NE(run.output.find(wrote + wav + "\n"), std::string::npos) << run.output;
  }
  std::filesystem::remove(wav);
}

// A script that does not parse, or a file that is no text, is a mistake in what is asked; a folder
// opens but does not read.
TEST(PluginHostExecutable, FailsOnABadScriptWithoutWriting) {
  using namespace std::string_literals;
  const std::filesystem::path script = test_support::temp_file("vornikel-host-bad-script.txt");
  const std::filesystem::path binary = test_support::temp_file("vornikel-host-binary-script.wav");
  const std::filesystem::path folder = test_support::temp_file("vornikel-host-script-folder");
  const std::filesystem::path wav = test_support::temp_file("vornikel-host-never.wav");
  std::ofstream(script) << "0 on 60 0.8\nsoon off 60\n";
  std::ofstream(binary, std::ios::binary) << "RIFF&\0\0\0WAVEfmt \x10\0\0\0\3\0\2\0"s;
  std::filesystem::create_directory(folder);
  struct Case {
    std::filesystem::path script;
    std::string message;
    int status;
  };
  const Case cases[] = {
      {script, script.string() + ": line 2: sample position \"soon\" is not a whole number from 0", 2},
      {binary, binary.string() + R"(: line 1: a control byte (\0) in "RIFF&\0\0\0WAVEfmt": not a text script)", 2},
      {folder, "cannot read " + folder.string() + ": ", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const testing::HostRun run = testing::run_host(std::string("render ") + VORNIKEL_CLAP_FILE + " --script " +
                                                   c.script.string() + " --out " + wav.string());
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), c.status);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(wav));
  }
  std::filesystem::remove(script);
  std::filesystem::remove(binary);
  std::filesystem::remove(folder);
}

// Rendering needs `render` and an output file; describing takes no render options; a command word
// is one of the commands, and gui's options are checked as render's are. Each is a mistake in what
// is asked, named in the message.
TEST(PluginHostExecutable, RefusesAMisusedCommandLine) {
  const std::string host = VORNIKEL_PLUGIN_HOST;
  const std::string clap = VORNIKEL_CLAP_FILE;
  const std::string wav = test_support::temp_file("vornikel-host-misused.wav");
  // Nothing at all, render without a plug-in, render without an output file (twice), and render
  // options given without the command. Only the exit status is checked for these, so their output
  // is dropped.
  const std::string command_lines[] = {host, host + " render", host + " render " + clap,
                                       host + " render " + clap + " --frames 10", host + " " + clap + " --out " + wav,
                                       host + " " + clap + " --frames 10"};
  for (const std::string& command_line : command_lines) {
    SCOPED_TRACE(command_line);
    const int status = std::system((command_line + " > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
  struct Case {
    std::string arguments;
    std::string named;
  };
  // These check the message too. A size of -1x500 must be taken as the value of --size and refused
  // as such, and text after a good size is not ignored. 768001 is the first rate past the top of
  // the range.
  const Case cases[] = {
      {"rendr " + clap + " --out " + wav,
       "unknown command \"rendr\": the commands are render and gui (or a plug-in file alone, to list it)"},
      {"rendr", "unknown command \"rendr\""},
      {"gui " + clap + " --size 800x600junk", "--size takes <width>x<height>, two whole numbers above 0, not \"800x600junk\""},
      {"gui " + clap + " --size -1x500", "not \"-1x500\""},
      {"gui " + clap + " --size 800", "not \"800\""},
      {"gui " + clap + " --rate 44100.5", "--rate takes a whole number of Hz from 1 to 768000, not \"44100.5\""},
      {"gui " + clap + " --rate 768001", "--rate takes a whole number of Hz from 1 to 768000, not \"768001\""},
      {"gui " + clap + " --scale inf", "--scale takes a finite factor above 0, not \"inf\""},
      {"gui " + clap + " --scale nan", "--scale takes a finite factor above 0, not \"nan\""},
      {"gui " + clap + " --scale 0", "--scale takes a finite factor above 0, not \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const testing::HostRun run = testing::run_host(c.arguments);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 2);
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
  // One check after the loops is enough, since no command line here may write the file and nothing
  // removes it in between.
  EXPECT_FALSE(std::filesystem::exists(wav));
}

// The usage tells the script's lines and the exit statuses itself.
TEST(PluginHostExecutable, TheUsageDescribesTheScriptAndTheExitStatuses) {
  const testing::HostRun run = testing::run_host("--help");
  EXPECT_EQ(run.status, 0);
  // The help must hold the constant's text word for word, so a change to the script's description
  // shows up in the usage without a second edit.
  EXPECT_NE(run.output.find(kScriptLines), std::string::npos) << run.output;
  // A user of the program has no source tree, so the usage must not send them to a header for the
  // format.
  EXPECT_EQ(run.output.find("script.h"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Exit status: 0 "), std::string::npos) << run.output;
}

TEST(PluginHostExecutable, DescribesThePluginWithoutACommand) {
  const testing::HostRun run = testing::run_host(VORNIKEL_CLAP_FILE);
  const std::string& output = run.output;
  EXPECT_EQ(run.status, 0) << output;
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // output begins with the line.
  EXPECT_EQ(output.rfind("standard: CLAP\n", 0), 0u) << output;
  EXPECT_NE(output.find("\nname: Vornikel\n"), std::string::npos) << output;
  // The id texts that --param takes stand beside the numbers, and the presets that --preset takes follow.
  const std::string delay_mix = std::to_string(framework::numeric_parameter_id("fx_delay_mix"));
  EXPECT_NE(output.find("\n  " + delay_mix + " fx_delay_mix \"Delay Mix\" in \"Effects/Delay\" "), std::string::npos)
      << output;
  const size_t presets = output.find("\nfactory presets: 51\n  0 \"Init\"\n");
  ASSERT_NE(presets, std::string::npos) << output;
  // The search starts at the preset heading, so a like line among the parameters cannot match, and
  // the line breaks at both ends make it a whole line.
  EXPECT_NE(output.find("\n  11 \"Sir Halbrin\"\n", presets), std::string::npos) << output;
}

// Another plug-in file has none of this product's presets or id texts, under either standard: the
// test plug-in's spare parameter has one of the id texts, and so its numeric id.
TEST(PluginHostExecutable, OnlyThisProductHasFactoryPresets) {
  const std::string wav = test_support::temp_file("vornikel-host-other-preset.wav");
  const std::string spare = std::to_string(framework::numeric_parameter_id("fx_delay_mix"));
  for (const char* other : {EDITOR_TEST_CLAP_FILE, EDITOR_TEST_VST3_BUNDLE}) {
    SCOPED_TRACE(other);
    const testing::HostRun listing = testing::run_host(other);
    EXPECT_EQ(listing.status, 0) << listing.output;
    EXPECT_NE(listing.output.find("\nname: Editor Test\n"), std::string::npos) << listing.output;
    EXPECT_EQ(listing.output.find("factory presets"), std::string::npos) << listing.output;
    EXPECT_EQ(listing.output.find("Sir Halbrin"), std::string::npos) << listing.output;
    // The number is followed directly by the quoted name. In this product's own listing the id
    // text stands between them, and the next check makes sure that it does not appear here, though
    // the number is the same.
    EXPECT_NE(listing.output.find("\n  " + spare + " \"Spare\" "), std::string::npos) << listing.output;
    EXPECT_EQ(listing.output.find(" fx_delay_mix "), std::string::npos) << listing.output;

    const testing::HostRun render =
        testing::run_host(std::string("render ") + other + " --preset Garage --frames 10 --out " + wav);
    ASSERT_TRUE(WIFEXITED(render.status));
    EXPECT_EQ(WEXITSTATUS(render.status), 2) << render.output;
    // The message names the plug-in that was loaded, not the preset as unknown: the refusal is
    // about the file and would be the same for another name.
    EXPECT_NE(render.output.find("--preset \"Garage\": Editor Test has no factory presets"), std::string::npos)
        << render.output;
    EXPECT_FALSE(std::filesystem::exists(wav));
  }
}

}  // namespace
}  // namespace plugin_host
