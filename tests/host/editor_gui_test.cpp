// The editor adapters end to end: plugin-host gui embeds the test plug-in's editor under Xvfb,
// xdotool clicks and drags in it, and the host's log shows what reached it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/params/parameter_id.h"
#include "tests/host/gui_host.h"
#include "tests/host/plugin_host_run.h"
#include "tests/host/standalone_run.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tests/support/xvfb_fixture.h"
#include "tools/plugin-host/hosted_editor.h"
#include "tools/plugin-host/load_plugin.h"

namespace {

using namespace std::chrono_literals;
using test_support::GuiHost;
using test_support::pixel_of;
using test_support::xdotool;

const std::string kToggle = std::to_string(framework::numeric_parameter_id("toggle"));
const std::string kAmount = std::to_string(framework::numeric_parameter_id("amount"));
// The test editor's colours: its background and its button lit.
constexpr uint32_t kEditorBackground = 0x181A1E;
constexpr uint32_t kToggledOn = 0xE68C28;

struct Standard {
  const char* name;
  const char* file;
  bool all_on_ui_thread;  // VST3 edits; CLAP events come from process when audio runs
};

class EditorGuiTest : public ::testing::TestWithParam<Standard> {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }
  // Room for an editor at scale 2.
  test_support::XvfbServer server_{"1920x1200x24"};
};

// In the host window's coordinates at scale 1: the button, then a drag across the drag area.
std::vector<std::string> click_and_drag(const std::string& window) {
  return {"mousemove", "--window", window, "60", "40", "click", "1",
          "mousemove", "--window", window, "40", "160", "mousedown", "1",
          "mousemove", "--window", window, "120", "160", "mousemove", "--window", window, "220", "160",
          "mouseup", "1"};
}

TEST_P(EditorGuiTest, AClickAndADragReachTheHostAsGesturesInOrder) {
  GuiHost host(GetParam().file);
  const std::string window = host.open();
  ASSERT_TRUE(xdotool(click_and_drag(window)));
  ASSERT_FALSE(host.wait_for("gesture end " + kAmount).empty()) << host.joined();
  host.send("values");
  ASSERT_FALSE(host.wait_for("value " + kAmount).empty());

  const std::vector<std::string> steps = host.gestures();
  ASSERT_GE(steps.size(), 7u) << host.joined();
  EXPECT_TRUE(steps[0].starts_with("gesture begin " + kToggle)) << host.joined();
  EXPECT_TRUE(steps[1].starts_with("gesture value " + kToggle + " 1.0")) << host.joined();
  EXPECT_TRUE(steps[2].starts_with("gesture end " + kToggle)) << host.joined();
  EXPECT_TRUE(steps[3].starts_with("gesture begin " + kAmount)) << host.joined();
  for (size_t i = 4; i + 1 < steps.size(); ++i) EXPECT_TRUE(steps[i].starts_with("gesture value " + kAmount)) << i;
  EXPECT_GE(steps.size() - 5, 2u) << "several values";
  EXPECT_TRUE(steps.back().starts_with("gesture end " + kAmount));
  for (const std::string& step : steps) EXPECT_TRUE(step.ends_with("thread ui")) << step;
  EXPECT_EQ(host.count("value " + kToggle + " Toggle 1.0"), 1u) << host.joined();
  EXPECT_EQ(host.count("value " + kAmount + " Amount 0.5"), 1u) << host.joined();
}

TEST_P(EditorGuiTest, ClosingMidDragEndsTheGestureOnce) {
  GuiHost host(GetParam().file, {"--audio"});
  const std::string window = host.open();
  ASSERT_TRUE(xdotool({"mousemove", "--window", window, "40", "160", "mousedown", "1", "mousemove", "--window",
                       window, "200", "160"}));
  ASSERT_FALSE(host.wait_for("gesture value " + kAmount).empty()) << host.joined();
  host.send("close");
  ASSERT_FALSE(host.wait_for("gesture end " + kAmount).empty()) << host.joined();
  xdotool({"mouseup", "1"});
  host.send("values");
  ASSERT_FALSE(host.wait_for("value " + kAmount).empty());
  EXPECT_EQ(host.count("gesture begin "), 1u) << host.joined();
  EXPECT_EQ(host.count("gesture end "), 1u) << host.joined();
  if (GetParam().all_on_ui_thread) {
    for (const std::string& step : host.gestures()) EXPECT_TRUE(step.ends_with("thread ui")) << step;
  }
}

TEST_P(EditorGuiTest, AScaledEditorTakesTheScaledSizeAndThePictureShowsIt) {
  GuiHost host(GetParam().file, {"--scale", "2", "--audio"});
  const std::string window = host.open();
  EXPECT_EQ(host.count("editor open 1800 1160 "), 1u) << host.joined();
  // The button, 20..180 by 20..80 logical, is at twice that on screen.
  ASSERT_TRUE(xdotool({"mousemove", "--window", window, "200", "100", "click", "1"}));
  ASSERT_FALSE(host.wait_for("gesture end " + kToggle).empty()) << host.joined();
  const std::string png = test_support::temp_file(std::string("editor_") + GetParam().name + ".png");
  std::optional<uint32_t> button;
  for (int attempt = 0; attempt < 100 && button != kToggledOn; ++attempt) {
    host.send("png " + png);
    ASSERT_EQ(host.wait_for("png "), "png " + png);
    button = pixel_of(png, 200, 100);
  }
  EXPECT_EQ(button, kToggledOn) << "the lit button, drawn at scale 2";
  EXPECT_EQ(pixel_of(png, 1790, 1150), 0x181A1Eu) << "the background reaches the far corner";
  const std::string wav = test_support::temp_file(std::string("editor_") + GetParam().name + ".wav");
  host.send("wav " + wav + " 4800");
  EXPECT_EQ(host.wait_for("wav "), "wav " + wav);
}

// A scale the editor refuses as it opens is logged as the scale command logs it, and neither the
// editor's size nor the host window's is multiplied by it: asked for 10 x 10 at scale 1, the editor
// takes its smallest size.
TEST_P(EditorGuiTest, AnOpeningScaleTheEditorRefusesIsLoggedAndNotApplied) {
  GuiHost host(GetParam().file, {"--size", "10x10", "--scale", "100"});
  host.open();
  EXPECT_EQ(host.count("scale failed: "), 1u) << host.joined();
  EXPECT_EQ(host.count("editor open 900 580 "), 1u) << host.joined();
  const std::string png = test_support::temp_file(std::string("editor_refused_scale_") + GetParam().name + ".png");
  host.send("png " + png);
  ASSERT_EQ(host.wait_for("png "), "png " + png);
  EXPECT_EQ(test_support::png_size(png), std::make_pair(900, 580)) << "the host window took the editor's size";
}

// Takes pictures of the host window until the pixel at (x, y) is `wanted`; the last one seen.
std::optional<uint32_t> wait_for_pixel(GuiHost& host, const std::string& png, int x, int y, uint32_t wanted,
                                       const std::string& label = "") {
  std::optional<uint32_t> pixel;
  for (int attempt = 0; attempt < 100 && pixel != wanted; ++attempt) {
    host.send(label + "png " + png);
    if (host.wait_for(label + "png ") != label + "png " + png) return std::nullopt;
    pixel = pixel_of(png, x, y);
  }
  return pixel;
}

TEST_P(EditorGuiTest, ANewScaleWhileOpenLaysTheEditorOutAndDrawsItAtThatScale) {
  GuiHost host(GetParam().file);
  const std::string window = host.open();
  host.send("scale 2");
  ASSERT_EQ(host.wait_for("editor scaled "), "editor scaled 1800 1160") << host.joined();
  host.send("get-size");
  EXPECT_EQ(host.wait_for("editor size "), "editor size 1800 1160");
  // The button, 20..180 by 20..80 logical, is now at twice that on screen. The window thread takes
  // the scale after the host has logged it: click once (300, 140), past the button's corner at scale
  // 1, shows the button.
  const std::string png = test_support::temp_file(std::string("editor_rescaled_") + GetParam().name + ".png");
  std::optional<uint32_t> past_corner;
  for (int attempt = 0; attempt < 100 && (!past_corner || *past_corner == kEditorBackground); ++attempt) {
    host.send("png " + png);
    ASSERT_EQ(host.wait_for("png "), "png " + png);
    past_corner = pixel_of(png, 300, 140);
  }
  ASSERT_NE(past_corner, kEditorBackground) << "the button drawn at scale 2";
  ASSERT_TRUE(xdotool({"mousemove", "--window", window, "300", "140", "mousemove", "--window", window, "200",
                       "100", "click", "1"}));
  ASSERT_FALSE(host.wait_for("gesture end " + kToggle).empty()) << host.joined();
  EXPECT_EQ(wait_for_pixel(host, png, 350, 100, kToggledOn), kToggledOn) << "the lit button, drawn at scale 2";
  EXPECT_EQ(pixel_of(png, 1790, 1150), kEditorBackground) << "the background reaches the far corner";
  host.send("scale 1");
  ASSERT_EQ(host.wait_for("editor scaled "), "editor scaled 900 580") << host.joined();
  EXPECT_EQ(wait_for_pixel(host, png, 350, 100, kEditorBackground), kEditorBackground)
      << "back at scale 1 the button ends at 180";
  EXPECT_EQ(pixel_of(png, 170, 70), kToggledOn);
}

TEST_P(EditorGuiTest, AResizeReachesTheEditorWindowAndIsClamped) {
  GuiHost host(GetParam().file);
  host.open();
  host.send("size 100000 10");
  EXPECT_EQ(host.wait_for("editor size "), "editor size 1800 580") << "clamped into the range, each side alone";
  host.send("size 1350 870");
  EXPECT_EQ(host.wait_for("editor size "), "editor size 1350 870");
  const std::string png = test_support::temp_file(std::string("editor_resized_") + GetParam().name + ".png");
  constexpr uint32_t kBackground = 0x181A1E;
  std::optional<uint32_t> corner;
  for (int attempt = 0; attempt < 100 && corner != kBackground; ++attempt) {
    host.send("png " + png);
    ASSERT_EQ(host.wait_for("png "), "png " + png);
    corner = pixel_of(png, 1340, 860);
  }
  EXPECT_EQ(corner, kBackground) << "the editor's own window grew with the host's";
}

TEST_P(EditorGuiTest, TwentyOpeningsEachClickedAndClosedThenOneWhoseParentGoesFirst) {
  GuiHost host(GetParam().file);
  ASSERT_FALSE(host.wait_for("ready window ").empty());
  for (int round = 0; round < 20; ++round) {
    host.send("open");
    const std::string opened = host.wait_for("editor open ");
    ASSERT_FALSE(opened.empty()) << host.joined();
    const std::string window = opened.substr(opened.rfind(' ') + 1);
    ASSERT_TRUE(xdotool({"mousemove", "--window", window, "60", "40", "click", "1"}));
    ASSERT_FALSE(host.wait_for("gesture end " + kToggle).empty()) << round << "\n" << host.joined();
    host.send("close");
    ASSERT_FALSE(host.wait_for("editor closed").empty());
  }
  EXPECT_EQ(host.count("gesture begin " + kToggle), 20u);
  EXPECT_EQ(host.count("gesture value " + kToggle + " 1.0"), 10u) << "toggled on at every other opening";
  host.send("open");
  ASSERT_FALSE(host.wait_for("editor open ").empty());
  host.send("destroy-window");
  ASSERT_FALSE(host.wait_for("window destroyed").empty());
  host.send("close");
  ASSERT_FALSE(host.wait_for("editor closed").empty());
  host.send("values");
  EXPECT_EQ(host.wait_for("value " + kToggle), "value " + kToggle + " Toggle 0.000000") << "the host still answers";
}

// Two instances of the plug-in in one host, both editors open: what is done in each editor reaches
// its own instance only, in the gesture log, the parameters and the rendered output; closing one
// leaves the other working.
TEST_P(EditorGuiTest, TwoInstancesEditorsAtOnceEachEditOnlyTheirOwnInstance) {
  GuiHost host(GetParam().file, {"--instances", "2", "--audio"});
  const std::string first = host.open("1 ");
  const std::string second = host.open("2 ");
  ASSERT_NE(first, second);
  ASSERT_TRUE(xdotool({"mousemove", "--window", first, "100", "100", "mousemove", "--window", first, "60", "40",
                       "click", "1"}));
  ASSERT_FALSE(host.wait_for("1 gesture end " + kToggle).empty()) << host.joined();
  ASSERT_TRUE(xdotool({"mousemove", "--window", second, "40", "100", "mousemove", "--window", second, "40", "160",
                       "mousedown", "1", "mousemove", "--window", second, "120", "160", "mousemove", "--window",
                       second, "220", "160", "mouseup", "1"}));
  ASSERT_FALSE(host.wait_for("2 gesture end " + kAmount).empty()) << host.joined();
  for (const std::string& step : host.gestures("1 ")) EXPECT_NE(step.find(" " + kToggle + " "), std::string::npos) << step;
  for (const std::string& step : host.gestures("2 ")) EXPECT_NE(step.find(" " + kAmount + " "), std::string::npos) << step;
  EXPECT_EQ(host.gestures("1 ").size(), 3u) << host.joined();
  EXPECT_GE(host.gestures("2 ").size(), 4u) << host.joined();

  host.send("1 close");
  ASSERT_FALSE(host.wait_for("1 editor closed").empty()) << host.joined();
  // The closed editor's window takes no more clicks; the open one still drags.
  ASSERT_TRUE(xdotool({"mousemove", "--window", first, "60", "40", "click", "1"}));
  ASSERT_TRUE(xdotool({"mousemove", "--window", second, "40", "160", "mousedown", "1", "mousemove", "--window",
                       second, "200", "160", "mousemove", "--window", second, "320", "160", "mouseup", "1"}));
  ASSERT_EQ(host.count("2 gesture end " + kAmount), 1u);
  ASSERT_FALSE(host.wait_for("2 gesture end " + kAmount).empty()) << host.joined();
  for (const char* label : {"1 ", "2 "}) {
    host.send(std::string(label) + "values");
    ASSERT_FALSE(host.wait_for(std::string(label) + "value " + kAmount).empty()) << host.joined();
  }
  EXPECT_EQ(host.count("1 value " + kToggle + " Toggle 1.0"), 1u) << host.joined();
  EXPECT_EQ(host.count("1 value " + kAmount + " Amount 0.0"), 1u) << host.joined();
  EXPECT_EQ(host.count("2 value " + kToggle + " Toggle 0.0"), 1u) << host.joined();
  EXPECT_EQ(host.count("2 value " + kAmount + " Amount 0.75"), 1u) << host.joined();
  EXPECT_EQ(host.count("1 gesture begin "), 1u) << "nothing came from the closed editor";
  EXPECT_EQ(host.count("2 gesture begin "), 2u) << host.joined();

  // Each instance plays its own amount as its level.
  for (const auto& [label, level] : {std::pair{"1 ", 0.0f}, std::pair{"2 ", 0.75f}}) {
    const std::string wav = test_support::temp_file(std::string("two_editors_") + GetParam().name + label[0] + ".wav");
    host.send(std::string(label) + "wav " + wav + " 480");
    ASSERT_EQ(host.wait_for(std::string(label) + "wav "), label + ("wav " + wav)) << host.joined();
    const std::vector<float> samples = test_support::wav_samples(wav);
    ASSERT_FALSE(samples.empty());
    EXPECT_FLOAT_EQ(samples.back(), level) << label;
  }
  host.send("3 values");
  EXPECT_EQ(host.wait_for("no such instance"), "no such instance: 3 values");
}

// `set` takes an id text or a listed number and a plain value in range, as --param does, and logs
// the value the plug-in holds after it.
TEST_P(EditorGuiTest, SetTakesTheIdsParamTakesAndTellsTheValueHeld) {
  GuiHost host(GetParam().file);
  host.open();
  struct Case {
    std::string command;
    std::string logged;
  };
  const Case cases[] = {
      {"set amount 0.25", "set " + kAmount + " 0.250000"},
      {"set " + kToggle + " 0.6", "set " + kToggle + " 1.000000"},  // a switch holds 0 or 1
      {"set amount 7", "set failed: \"7\" is not a value of \"amount\" (a number in 0..1)"},
      {"set amuont 0.5", "set failed: no parameter \"amuont\""},
      {"set amount", "set failed: needs a parameter id and a plain value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    host.send(c.command);
    EXPECT_EQ(host.wait_for("set "), c.logged) << host.joined();
  }
  host.send("values");
  ASSERT_FALSE(host.wait_for("value " + kAmount).empty()) << host.joined();
  EXPECT_EQ(host.count("value " + kAmount + " Amount 0.25"), 1u) << host.joined();
  EXPECT_EQ(host.count("value " + kToggle + " Toggle 1.0"), 1u) << host.joined();
}

// A window manager's close request ends the host as quit does; with several instances it closes
// only the instance whose window it was, and the host ends with the last.
TEST_P(EditorGuiTest, ACloseRequestClosesTheInstanceAndTheLastEndsTheHost) {
  // The host ends on its own: writing to its input afterwards must not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  GuiHost host(GetParam().file, {"--instances", "2"});
  const std::string first = host.open("1 ");
  const std::string second = host.open("2 ");
  ASSERT_TRUE(test_support::send_close_message(static_cast<uint32_t>(std::stoul(first))));
  ASSERT_FALSE(host.wait_for("1 window closed").empty()) << host.joined();
  host.send("1 values");
  EXPECT_EQ(host.wait_for("instance closed"), "instance closed: 1 values") << host.joined();
  host.send("2 values");
  ASSERT_FALSE(host.wait_for("2 value " + kAmount).empty()) << host.joined();
  ASSERT_TRUE(test_support::send_close_message(static_cast<uint32_t>(std::stoul(second))));
  ASSERT_FALSE(host.wait_for("2 window closed").empty()) << host.joined();
  EXPECT_TRUE(host.output_ended()) << "the host ended without a quit: " << host.joined();
}

// A size the editor already has draws nothing: the png after it waits its longest for the drawing,
// says that none came, and takes the picture all the same.
TEST_P(EditorGuiTest, APngAfterACommandTheEditorDrawsNothingForSaysSoAndTakesThePicture) {
  GuiHost host(GetParam().file);
  host.open();
  const std::string png = test_support::temp_file(std::string("editor_undrawn_") + GetParam().name + ".png");
  host.send("png " + png);
  ASSERT_EQ(host.wait_for("png "), "png " + png) << host.joined();
  std::filesystem::remove(png);
  host.send("size 900 580");
  ASSERT_EQ(host.wait_for("editor size "), "editor size 900 580") << host.joined();
  host.send("png " + png);
  ASSERT_EQ(host.wait_for("png "), "png " + png) << host.joined();
  EXPECT_EQ(host.lines.at(host.lines.size() - 2),
            "the editor had not drawn 2 s after size; png takes the window as it is");
  EXPECT_EQ(test_support::png_size(png), std::make_pair(900, 580));
}

// A closed or hidden editor is to show nothing: the png after it waits for no drawing that the
// open asked for, and so has none to miss.
TEST_P(EditorGuiTest, APngAfterTheEditorIsClosedOrHiddenWaitsForNoDrawing) {
  const std::string png = test_support::temp_file(std::string("editor_gone_") + GetParam().name + ".png");
  for (const char* command : {"close", "hide"}) {
    SCOPED_TRACE(command);
    GuiHost host(GetParam().file);
    host.open();
    host.send(command + std::string("\npng ") + png);
    ASSERT_EQ(host.wait_for("png "), "png " + png) << host.joined();
    EXPECT_EQ(host.count("the editor had not drawn"), 0u) << host.joined();
  }
}

// A png or wav whose file cannot be written logs the system's reason, and the session goes on and
// ends with status 1: a script relies on its files. A command the host refuses is only answered.
TEST(EditorGuiFiles, AFileNotWrittenLogsWhyAndEndsTheSessionWithStatusOne) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  const std::string folder = test_support::temp_file("gui_files");
  const std::string missing = folder + "/missing/";
  std::filesystem::create_directories(folder);
  struct Case {
    std::string command;
    std::string logged;
    int status;
  };
  const Case cases[] = {
      {"png " + folder + "/window.png", "png " + folder + "/window.png", 0},
      {"png " + missing + "window.png",
       "png failed: cannot create " + missing + "window.png: No such file or directory", 1},
      {"wav " + folder + "/out.wav 480", "wav " + folder + "/out.wav", 0},
      {"wav " + missing + "out.wav 480",
       "wav failed: cannot create " + missing + "out.wav: No such file or directory", 1},
      {"wav " + folder + "/out.wav", "wav failed: needs --audio, a file and a frame count", 0},
      {"png", "png failed: needs a file", 1},
  };
  const std::string input = folder + "/input.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::ofstream(input) << c.command << "\nvalues\nquit\n";
    const plugin_host::testing::HostRun run =
        plugin_host::testing::run_host(std::string("gui ") + EDITOR_TEST_CLAP_FILE + " --audio < " + input);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), c.status) << run.output;
    const size_t logged = run.output.find("\n" + c.logged) + 1;
    ASSERT_NE(logged, 0u) << run.output;
    EXPECT_EQ(run.output.substr(logged, run.output.find('\n', logged) - logged), c.logged);
    EXPECT_NE(run.output.find("\nvalue " + kAmount + " ", logged), std::string::npos) << "the session went on";
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(BothStandards, EditorGuiTest,
                         ::testing::Values(Standard{"clap", EDITOR_TEST_CLAP_FILE, false},
                                           Standard{"vst3", EDITOR_TEST_VST3_BUNDLE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture is written as render's files are: through a link its target takes the file and the link
// stays, and nothing else is left in the folder.
TEST(ClapEditorGui, APictureThroughALinkGoesToItsTargetAndTheLinkStays) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  const std::filesystem::path folder = test_support::temp_file("vornikel-gui-files");
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "target.png") << "an earlier file\n";
  std::filesystem::create_symlink("target.png", folder / "link.png");
  {
    GuiHost host(EDITOR_TEST_CLAP_FILE, {"--audio"});
    host.open();
    const std::string link = (folder / "link.png").string();
    host.send("png " + link);
    EXPECT_EQ(host.wait_for("png "), "png " + link) << host.joined();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_GT(test_support::png_size((folder / "target.png").string()).first, 0);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
  std::filesystem::remove_all(folder);
}

// CLAP's show and hide map and unmap the embedded editor; its instance and program stay, and a drag
// cut off by the hide still ends its gesture.
TEST(ClapEditorGui, HideEndsADragAndHidesTheEditorAndShowBringsItBack) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  GuiHost host(EDITOR_TEST_CLAP_FILE);
  const std::string window = host.open();
  ASSERT_TRUE(xdotool({"mousemove", "--window", window, "40", "100", "mousemove", "--window", window, "40", "160",
                       "mousedown", "1", "mousemove", "--window", window, "200", "160"}));
  ASSERT_FALSE(host.wait_for("gesture value " + kAmount).empty()) << host.joined();
  host.send("hide");
  ASSERT_EQ(host.wait_for("editor hidden"), "editor hidden") << host.joined();
  ASSERT_FALSE(host.seen_or_wait_for("gesture end " + kAmount).empty()) << host.joined();
  ASSERT_TRUE(xdotool({"mouseup", "1"}));
  const std::string png = test_support::temp_file("editor_hidden.png");
  constexpr uint32_t kHostBackground = 0x000000;
  EXPECT_EQ(wait_for_pixel(host, png, 300, 300, kHostBackground), kHostBackground) << "the host's own window shows";
  host.send("show");
  ASSERT_EQ(host.wait_for("editor shown"), "editor shown") << host.joined();
  EXPECT_EQ(wait_for_pixel(host, png, 300, 300, kEditorBackground), kEditorBackground) << "the editor is back";
  ASSERT_TRUE(xdotool({"mousemove", "--window", window, "100", "100", "mousemove", "--window", window, "60", "40",
                       "click", "1"}));
  ASSERT_FALSE(host.wait_for("gesture end " + kToggle).empty()) << host.joined();
  EXPECT_EQ(host.count("gesture begin "), 2u) << host.joined();
  EXPECT_EQ(host.count("gesture end "), 2u) << host.joined();
}

TEST(Vst3EditorGui, AViewHasNoShowOrHide) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  GuiHost host(EDITOR_TEST_VST3_BUNDLE);
  host.open();
  host.send("hide");
  EXPECT_EQ(host.wait_for("hide failed"), "hide failed: a VST3 view cannot be shown or hidden");
}

// Keys reach a VST3 view through the host, named by their virtual key codes: Enter (code 4), which
// the test editor listens to, toggles its button; a typed character it has no use for stays the host's.
TEST(Vst3EditorGui, AnEnterTheHostHandsTheViewReachesTheEditor) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  GuiHost host(EDITOR_TEST_VST3_BUNDLE);
  host.open();
  // Until the editor's window thread has built its program, the view takes no key and a key stays
  // the host's (and changes nothing), so Enter is handed again until the editor takes it.
  std::string answer;
  for (int attempt = 0; attempt < 100 && answer != "key 4 0"; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host.send("key 4 0");
    answer = host.wait_for("key ");
  }
  ASSERT_EQ(answer, "key 4 0") << host.joined();
  host.send("key 0 97");
  ASSERT_EQ(host.wait_for("key "), "key 0 97 not taken") << host.joined();
  // The toggle's gesture comes from the window thread, before or after the host's answers.
  ASSERT_FALSE(host.seen_or_wait_for("gesture end " + kToggle).empty()) << host.joined();
  const std::vector<std::string> steps = host.gestures();
  ASSERT_EQ(steps.size(), 3u) << host.joined();
  EXPECT_TRUE(steps[0].starts_with("gesture begin " + kToggle)) << host.joined();
  EXPECT_TRUE(steps[1].starts_with("gesture value " + kToggle + " 1.0")) << host.joined();
  EXPECT_TRUE(steps[2].starts_with("gesture end " + kToggle)) << host.joined();
}

// DISPLAY unset for the test, and set again after it, whatever the test's end.
class EditorWithoutDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* display = std::getenv("DISPLAY")) saved_ = display;
    unsetenv("DISPLAY");
  }
  void TearDown() override {
    if (saved_) setenv("DISPLAY", saved_->c_str(), 1);
  }

 private:
  std::optional<std::string> saved_;
};

// Without a display the plug-in still loads and activates, and its editor reports failure.
TEST_F(EditorWithoutDisplay, EditorsFailToOpenAndTheInstanceStillProcesses) {
  for (const char* file : {EDITOR_TEST_CLAP_FILE, EDITOR_TEST_VST3_BUNDLE}) {
    SCOPED_TRACE(file);
    plugin_host::GestureLog log;
    std::string error;
    std::unique_ptr<plugin_host::HostedEditor> editor = plugin_host::load_hosted_editor(file, log, error);
    ASSERT_NE(editor, nullptr) << error;
    ASSERT_TRUE(editor->activate(48000.0, 64, error)) << error;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string scale_error;
    EXPECT_FALSE(
        editor->open({.parent = 1, .width = 900, .height = 580, .scale = 1.0f}, width, height, scale_error, error));
    std::vector<float> left(64);
    std::vector<float> right(64);
    float* outputs[2] = {left.data(), right.data()};
    log.audio_thread_started();
    editor->process(64, outputs);
    editor->stop_processing();
    editor->deactivate();
  }
}

// Without a display the gui command fails, naming it, and deactivates each instance before it is
// destroyed, as the standards want.
TEST_F(EditorWithoutDisplay, TheGuiCommandFailsAndDeactivatesEachInstanceFirst) {
  for (const char* file : {EDITOR_TEST_CLAP_FILE, EDITOR_TEST_VST3_BUNDLE}) {
    SCOPED_TRACE(file);
    const plugin_host::testing::HostRun run =
        plugin_host::testing::run_host(std::string("gui ") + file + " < /dev/null");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_NE(run.output.find("cannot open the host window: no display"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("called while active"), std::string::npos) << run.output;
  }
}

}  // namespace
