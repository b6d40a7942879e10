// The product's editor end to end: plugin-host gui opens the built plug-in's editor under Xvfb,
// and what the user does in it reaches the host. Positions come from a headless layout of the same
// view at the same size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound_text/sound_text_writer.h"
#include "framework/params/parameter_id.h"
#include "src/editor/editor_application.h"
#include "src/preset_param_changes.h"
#include "tests/host/gui_host.h"
#include "tests/host/no_clipboard.h"
#include "tests/support/editor/editor_buttons.h"
#include "tests/support/editor/fake_host.h"
#include "tests/support/file_bytes.h"
#include "tests/support/signal_measure.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tests/support/xvfb_fixture.h"
#include "toolkit/headless/headless_runtime.h"

namespace {

using test_support::GuiHost;
using test_support::NoClipboard;
using test_support::temp_file;
using test_support::xdotool;

// The tree of a headless editor of the window's size.
toolkit::Description headless_tree() {
  test_support::FakeHost host;
  toolkit::FakeClock clock;
  vornikel::EditorHandles handles{std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                  std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                  std::make_shared<vornikel::MeterArray>(64)};
  toolkit::HeadlessRuntime<vornikel::VornikelGui, vornikel::EditorMessage> runtime(
      vornikel::editor_application(handles, {&host, &clock, std::make_shared<NoClipboard>(), nullptr}),
      {900.0f, 580.0f});
  return runtime.describe();
}

// The bounds of the button whose message is `message`, in the window's pixels at scale 1.
toolkit::Rect button_bounds(const vornikel::EditorMessage& message) {
  const toolkit::Description tree = headless_tree();
  const toolkit::Description* button = test_support::button_sending(tree, message);
  if (button == nullptr) {
    ADD_FAILURE() << "no button for the message";
    return {};
  }
  return button->facts.bounds;
}

// The centre of the button whose message is `message`.
toolkit::Point button_centre(const vornikel::EditorMessage& message) { return button_bounds(message).center(); }

// A point on the lower half of the on-screen key of `note`, where no black key covers it.
toolkit::Point key_point(int note) {
  const toolkit::Description tree = headless_tree();
  const std::vector<const toolkit::Description*> keyboards = tree.find_kind("OnScreenKeyboard");
  EXPECT_EQ(keyboards.size(), 1u);
  if (keyboards.empty()) return {};
  const toolkit::Rect key = ambrisk::key_rect(ambrisk::keyboard_geometry(36, 96, keyboards[0]->facts.bounds), note);
  return {key.x + key.width * 0.5f, key.y + key.height * 0.8f};
}

// Moves to `target` from its right in steps, so the pointer enters the window as a user's would.
std::vector<std::string> move_to(const std::string& window, toolkit::Point target) {
  std::vector<std::string> steps;
  for (int i = 3; i >= 0; --i) {
    steps.insert(steps.end(), {"mousemove", "--window", window, std::to_string(static_cast<int>(target.x) + 30 * i),
                               std::to_string(static_cast<int>(target.y))});
  }
  return steps;
}

// Presses middle C on the on-screen keyboard and keeps it held while `samples` of audio are rendered
// at real-time pace into `wav`.
::testing::AssertionResult hold_middle_c_while_playing(GuiHost& host, const std::string& window, const std::string& wav,
                                                       int samples) {
  if (!xdotool(move_to(window, key_point(60))) || !xdotool({"mousedown", "1"})) {
    return ::testing::AssertionFailure() << "xdotool failed";
  }
  host.send("wav " + wav + " " + std::to_string(samples));
  if (host.wait_for("wav ").empty()) return ::testing::AssertionFailure() << host.joined();
  return ::testing::AssertionSuccess();
}

// Every other sample of an interleaved stereo recording: the left channel.
std::vector<float> left_channel(const std::vector<float>& interleaved) {
  std::vector<float> left;
  for (size_t i = 0; i < interleaved.size(); i += 2) left.push_back(interleaved[i]);
  return left;
}

// Puts `text` on the CLIPBOARD selection; xclip keeps serving it in the background.
bool put_on_clipboard(const std::string& text) {
  const std::filesystem::path file = temp_file("vornikel-editor-gui-sound.txt");
  std::ofstream(file) << text;
  test_support::ChildProcess xclip(
      {"sh", "-c", "xclip -selection clipboard -i '" + file.string() + "' >/dev/null 2>&1"});
  return xclip.started() && xclip.wait_for_exit() == 0;
}

// A click at `target` in the window, reached from outside the button in a few steps, so the
// pointer enters it as a user's would.
std::vector<std::string> click_at(const std::string& window, toolkit::Point target) {
  std::vector<std::string> steps;
  for (int i = 3; i >= 0; --i) {
    steps.insert(steps.end(), {"mousemove", "--window", window, std::to_string(static_cast<int>(target.x)),
                               std::to_string(static_cast<int>(target.y) + 40 * i)});
  }
  steps.insert(steps.end(), {"click", "1"});
  return steps;
}

class VornikelEditorGui : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }
  test_support::XvfbServer server_{"1920x1200x24"};
};

TEST_P(VornikelEditorGui, OpensAtTheBaseSize) {
  GuiHost host(GetParam());
  host.open();
  EXPECT_NE(host.joined().find("editor open 900 580"), std::string::npos) << host.joined();
}

// A script cannot know how long the editor takes to draw: a png right after open waits for the
// first frame, so the still editor's picture is the one taken long after, byte for byte.
TEST_P(VornikelEditorGui, APngRightAfterOpenShowsTheFirstFrame) {
  GuiHost host(GetParam());
  ASSERT_FALSE(host.wait_for("ready window ").empty()) << host.joined();
  const std::string at_once = temp_file("vornikel-editor-gui-at-once.png");
  const std::string later = temp_file("vornikel-editor-gui-later.png");
  // In one write, so that the host reads both in the turn that opens the editor.
  host.send("open\npng " + at_once);
  ASSERT_EQ(host.wait_for("png "), "png " + at_once) << host.joined();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  host.send("png " + later);
  ASSERT_EQ(host.wait_for("png "), "png " + later) << host.joined();
  EXPECT_EQ(host.count("the editor had not drawn"), 0u) << host.joined();
  const std::vector<char> first = test_support::file_bytes(at_once);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == test_support::file_bytes(later)) << "see " << at_once << " and " << later;
}

TEST_P(VornikelEditorGui, PasteGivesTheSoundsValuesAsWholeGesturesModelFirst) {
  const drevolt::Sound sound = drevolt::FactoryPreset::sound(7);
  vornikel::VornikelParams fresh;
  const size_t changes = vornikel::preset_param_changes(sound, fresh, vornikel::kNoPreset).size();
  ASSERT_TRUE(put_on_clipboard(drevolt::sound_to_text(sound)));

  GuiHost host(GetParam());
  const std::string window = host.open();
  ASSERT_TRUE(xdotool(click_at(window, button_centre(vornikel::PastePreset{}))));
  for (size_t i = 0; i < changes; ++i) ASSERT_FALSE(host.wait_for("gesture end ").empty()) << i << host.joined();

  const std::vector<std::string> steps = host.gestures();
  ASSERT_EQ(steps.size(), 3 * changes) << host.joined();
  const std::string model = std::to_string(framework::numeric_parameter_id("model"));
  const std::string preset = std::to_string(framework::numeric_parameter_id("preset"));
  EXPECT_TRUE(steps[0].starts_with("gesture begin " + model + " ")) << steps[0];
  for (size_t i = 0; i < steps.size(); i += 3) {
    EXPECT_TRUE(steps[i].starts_with("gesture begin ")) << steps[i];
    EXPECT_TRUE(steps[i + 1].starts_with("gesture value ")) << steps[i + 1];
    EXPECT_TRUE(steps[i + 2].starts_with("gesture end ")) << steps[i + 2];
    EXPECT_FALSE(steps[i].starts_with("gesture begin " + preset + " ")) << "the preset stays";
  }
}

// The colour of a white key's lower end, from a fresh picture of the host window.
std::optional<uint32_t> white_key_pixel(GuiHost& host, const std::string& path) {
  host.send("png " + path);
  if (host.wait_for("png ").empty()) return std::nullopt;
  return test_support::pixel_of(path, 12, 575);
}

constexpr uint32_t kWindowBackground = 0x08090A;

// Takes pictures until the body shows the window background in the gap left of the organ page's tone
// panel (logical x 638), at the window's scale: the first frame is on screen.
void wait_for_first_frame(GuiHost& host, const std::string& path, int scale = 1) {
  std::optional<uint32_t> body;
  for (int attempt = 0; attempt < 100 && body != kWindowBackground; ++attempt) {
    host.send("png " + path);
    ASSERT_FALSE(host.wait_for("png ").empty()) << host.joined();
    body = test_support::pixel_of(path, 638 * scale, 300 * scale);
  }
  ASSERT_EQ(body, kWindowBackground);
}

TEST_P(VornikelEditorGui, AModelSetByTheHostRedrawsTheKeyboardWithNoAudioAndNoGesture) {
  GuiHost host(GetParam());
  host.open();
  const std::string path = temp_file("vornikel-editor-gui-keys.png");
  wait_for_first_frame(host, path);
  const std::optional<uint32_t> continental = white_key_pixel(host, path);
  ASSERT_TRUE(continental.has_value());
  host.send("set " + std::to_string(framework::numeric_parameter_id("model")) + " 1");
  ASSERT_FALSE(host.wait_for("set ").empty()) << host.joined();
  std::optional<uint32_t> now = continental;
  for (int attempt = 0; attempt < 100 && now == continental; ++attempt) now = white_key_pixel(host, path);
  ASSERT_TRUE(now.has_value());
  // The Compact model's white keys are light, the Continental model's dark.
  EXPECT_GT(*now & 0xFF, *continental & 0xFF) << std::hex << *continental << " then " << *now;
  EXPECT_TRUE(host.gestures().empty()) << host.joined();
}

// The preset parameter only names the last preset loaded: set alone it would change no sound, so
// `set` refuses it, by its id text or its number.
TEST_P(VornikelEditorGui, SetRefusesThePresetParameter) {
  GuiHost host(GetParam());
  const std::string number = std::to_string(framework::numeric_parameter_id("preset"));
  for (const std::string& id : {std::string("preset"), number}) {
    SCOPED_TRACE(id);
    host.send("set " + id + " 3");
    EXPECT_EQ(host.wait_for("set "),
              "set failed: " + id + ": the preset parameter only names the last preset loaded and changes no sound");
  }
  host.send("values");
  EXPECT_EQ(host.wait_for("value " + number + " "), "value " + number + " Preset 0.000000") << host.joined();
}

TEST_P(VornikelEditorGui, AHeldKeySoundsItsPitchAndLightsUntilItsRelease) {
  GuiHost host(GetParam(), {"--audio"});
  const std::string window = host.open();
  const toolkit::Point key = key_point(69);
  const std::string held_png = temp_file("vornikel-editor-gui-held.png");
  const std::string wav = temp_file("vornikel-editor-gui-held.wav");
  ASSERT_TRUE(xdotool(move_to(window, key)));
  ASSERT_TRUE(xdotool({"mousedown", "1"}));
  // Half a second to speak, then a second's recording: the key is held for longer than 300 ms.
  host.send("wav " + wav + " 24000");
  ASSERT_FALSE(host.wait_for("wav ").empty()) << host.joined();
  host.send("wav " + wav + " 48000");
  ASSERT_FALSE(host.wait_for("wav ").empty()) << host.joined();
  host.send("png " + held_png);
  ASSERT_FALSE(host.wait_for("png ").empty()) << host.joined();
  ASSERT_TRUE(xdotool({"mouseup", "1"}));

  const std::vector<float> left = left_channel(test_support::wav_samples(wav));
  ASSERT_EQ(left.size(), 48000u);
  EXPECT_GT(test_support::rms(left), 1e-3);
  const double pitch = test_support::partial_frequency_hz(left, 48000.0, 440.0);
  EXPECT_NEAR(pitch, 440.0, 4.4);
  // The pressed key in its lit colour, the accent: much more red than blue.
  const std::optional<uint32_t> lit =
      test_support::pixel_of(held_png, static_cast<int>(key.x), static_cast<int>(key.y));
  ASSERT_TRUE(lit.has_value());
  EXPECT_GT((*lit >> 16) & 0xFF, 200u) << std::hex << *lit;
  EXPECT_LT(*lit & 0xFF, 120u) << std::hex << *lit;
}

TEST_P(VornikelEditorGui, ClosingTheEditorWithAKeyHeldSilencesTheNote) {
  GuiHost host(GetParam(), {"--audio"});
  const std::string window = host.open();
  const std::string wav = temp_file("vornikel-editor-gui-closed.wav");
  ASSERT_TRUE(hold_middle_c_while_playing(host, window, wav, 24000));
  const double held = test_support::rms(test_support::wav_samples(wav));
  host.send("close");
  ASSERT_FALSE(host.wait_for("editor closed").empty()) << host.joined();
  ASSERT_TRUE(xdotool({"mouseup", "1"}));
  // Two seconds for the release and the effect tails, then a quarter second that must be quiet.
  host.send("wav " + wav + " 96000");
  ASSERT_FALSE(host.wait_for("wav ").empty()) << host.joined();
  host.send("wav " + wav + " 12000");
  ASSERT_FALSE(host.wait_for("wav ").empty()) << host.joined();
  EXPECT_GT(held, 1e-3);
  EXPECT_LT(test_support::rms(test_support::wav_samples(wav)), held * 0.01);
}

TEST_P(VornikelEditorGui, AtScaleTwoTheWindowIsTwiceTheBaseAndTheKeyboardSpansIt) {
  GuiHost host(GetParam(), {"--scale", "2"});
  host.open();
  EXPECT_NE(host.joined().find("editor open 1800 1160"), std::string::npos) << host.joined();
  const std::string path = temp_file("vornikel-editor-gui-scale2.png");
  wait_for_first_frame(host, path, 2);
  // The keyboard's lowest strip (its lower 96 device pixels), at both ends of the window.
  for (int x : {2, 1797}) {
    const std::optional<uint32_t> pixel = test_support::pixel_of(path, x, 1150);
    ASSERT_TRUE(pixel.has_value()) << x;
    EXPECT_NE(*pixel, kWindowBackground) << x;
    EXPECT_NE(*pixel, 0u) << x;
  }
}

TEST_P(VornikelEditorGui, ALiveResizeRelaysTheEditorOutAndAReopeningKeepsTheSize) {
  GuiHost host(GetParam());
  host.open();
  host.send("size 1350 870");
  ASSERT_EQ(host.wait_for("editor size "), "editor size 1350 870") << host.joined();
  const std::string path = temp_file("vornikel-editor-gui-resized.png");
  // The keyboard's last key reaches the new right edge once the new layout is on screen.
  std::optional<uint32_t> right_end;
  for (int attempt = 0; attempt < 100 && (!right_end || *right_end == 0 || *right_end == kWindowBackground);
       ++attempt) {
    host.send("png " + path);
    ASSERT_FALSE(host.wait_for("png ").empty()) << host.joined();
    right_end = test_support::pixel_of(path, 1345, 865);
  }
  ASSERT_TRUE(right_end.has_value());
  EXPECT_NE(*right_end, 0u);
  EXPECT_NE(*right_end, kWindowBackground);

  host.send("close");
  ASSERT_FALSE(host.wait_for("editor closed").empty()) << host.joined();
  host.send("open");
  EXPECT_TRUE(host.wait_for("editor open ").starts_with("editor open 1350 870 ")) << host.joined();
  host.send("get-size");
  EXPECT_EQ(host.wait_for("editor size "), "editor size 1350 870") << host.joined();
}

TEST_P(VornikelEditorGui, ANewScaleWhileOpenRelaysTheEditorOutAtTwiceItsSize) {
  GuiHost host(GetParam());
  host.open();
  const std::string path = temp_file("vornikel-editor-gui-rescaled.png");
  wait_for_first_frame(host, path);
  host.send("scale 2");
  ASSERT_EQ(host.wait_for("editor scaled "), "editor scaled 1800 1160") << host.joined();
  // The keyboard, 48 logical pixels tall, covers the lowest 96 device pixels at both ends once the
  // new layout is on screen; laid out at scale 1 over the larger window it would cover 48.
  const auto keyboard_shown = [&](int x, int y) {
    const std::optional<uint32_t> pixel = test_support::pixel_of(path, x, y);
    return pixel && *pixel != kWindowBackground && *pixel != 0;
  };
  bool spans = false;
  for (int attempt = 0; attempt < 100 && !spans; ++attempt) {
    host.send("png " + path);
    ASSERT_FALSE(host.wait_for("png ").empty()) << host.joined();
    spans = keyboard_shown(2, 1080) && keyboard_shown(1797, 1080) && keyboard_shown(2, 1150);
  }
  EXPECT_TRUE(spans);
  host.send("get-size");
  EXPECT_EQ(host.wait_for("editor size "), "editor size 1800 1160") << host.joined();
}

// Every "value" line of one instance, in order: its parameters as the host reads them now.
std::vector<std::string> values_of(GuiHost& host, const std::string& label) {
  const size_t from = host.lines.size();
  host.send(label + "values");
  host.send(label + "get-size");
  EXPECT_FALSE(host.wait_for(label + "editor size ").empty()) << host.joined();
  std::vector<std::string> values;
  for (size_t i = from; i < host.lines.size(); ++i) {
    if (host.lines[i].starts_with(label + "value ")) values.push_back(host.lines[i].substr(label.size()));
  }
  return values;
}

TEST_P(VornikelEditorGui, TwoInstancesEditorsAtOnceEachChangeOnlyTheirOwnInstance) {
  const drevolt::Sound sound = drevolt::FactoryPreset::sound(7);
  vornikel::VornikelParams fresh;
  const size_t changes = vornikel::preset_param_changes(sound, fresh, vornikel::kNoPreset).size();
  ASSERT_GT(changes, 0u);
  ASSERT_TRUE(put_on_clipboard(drevolt::sound_to_text(sound)));

  GuiHost host(GetParam(), {"--instances", "2"});
  const std::string first = host.open("1 ");
  const std::string second = host.open("2 ");
  const std::vector<std::string> untouched = values_of(host, "2 ");
  ASSERT_FALSE(untouched.empty());
  ASSERT_EQ(values_of(host, "1 "), untouched) << "two fresh instances";

  ASSERT_TRUE(xdotool(click_at(first, button_centre(vornikel::PastePreset{}))));
  for (size_t i = 0; i < changes; ++i) ASSERT_FALSE(host.wait_for("1 gesture end ").empty()) << i << host.joined();
  EXPECT_EQ(host.gestures("1 ").size(), 3 * changes) << host.joined();
  EXPECT_TRUE(host.gestures("2 ").empty()) << host.joined();
  const std::vector<std::string> pasted = values_of(host, "1 ");
  EXPECT_NE(pasted, untouched);
  EXPECT_EQ(values_of(host, "2 "), untouched) << "the other instance keeps its sound";

  // With the first editor closed, the second still pastes, into its own instance.
  host.send("1 close");
  ASSERT_FALSE(host.wait_for("1 editor closed").empty()) << host.joined();
  ASSERT_TRUE(xdotool(click_at(second, button_centre(vornikel::PastePreset{}))));
  for (size_t i = 0; i < changes; ++i) ASSERT_FALSE(host.wait_for("2 gesture end ").empty()) << i << host.joined();
  EXPECT_EQ(host.gestures("1 ").size(), 3 * changes) << "nothing more from the closed editor";
  EXPECT_EQ(host.gestures("2 ").size(), 3 * changes) << host.joined();
  EXPECT_EQ(values_of(host, "2 "), pasted);
}

// Polls the X focus until `holds(window)` says yes; the last window seen.
template <class Holds>
std::string wait_for_focus(Holds holds) {
  std::string window = test_support::focused_window();
  for (int attempt = 0; attempt < 200 && !holds(window); ++attempt) window = test_support::focused_window();
  return window;
}

// Clicks the browser's button and waits for the editor's own window to take the X focus for the
// search field, which it does after publishing that it takes every key. The focus before the click
// counts as not taken: on a server with no window manager it is PointerRoot, which is neither the
// host's window nor the editor's, so a focus merely other than the host's would be seen at once.
::testing::AssertionResult open_browser_for_search(const std::string& host_window) {
  const std::string before = test_support::focused_window();
  const vornikel::EditorMessage open_browser = drevolt::PresetBrowserMessage{drevolt::browser_message::ToggleOpen{0}};
  if (!xdotool(click_at(host_window, button_centre(open_browser)))) return ::testing::AssertionFailure() << "no click";
  const std::string focused = wait_for_focus([&](const std::string& window) {
    return !window.empty() && window != host_window && window != before;
  });
  if (focused.empty() || focused == host_window || focused == before) {
    return ::testing::AssertionFailure() << "the editor did not take the focus: " << focused;
  }
  return ::testing::AssertionSuccess();
}

// Waits for the end of a load: the gesture that ends on the Preset parameter. The load's last
// three steps, and the Preset value the host was given in them (plain for CLAP, normalized for VST3).
std::optional<double> wait_for_preset_load(GuiHost& host, const std::string& preset_id) {
  if (host.wait_for("gesture end " + preset_id + " ").empty()) return std::nullopt;
  const std::vector<std::string> steps = host.gestures();
  if (steps.size() < 3) return std::nullopt;
  const std::string value_step = steps[steps.size() - 2];
  const std::string value_prefix = "gesture value " + preset_id + " ";
  const bool begun = steps[steps.size() - 3].starts_with("gesture begin " + preset_id + " ");
  if (!begun || !value_step.starts_with(value_prefix)) return std::nullopt;
  return std::stod(value_step.substr(value_prefix.size()));
}

TEST_P(VornikelEditorGui, TheBrowserSearchesAuditionsWithTheArrowKeysAndEscapeGoesBack) {
  const std::string preset = std::to_string(framework::numeric_parameter_id("preset"));
  vornikel::VornikelParams fresh;
  const size_t sub_bass_changes = vornikel::preset_param_changes(drevolt::FactoryPreset::sound(7), fresh, 7).size();
  const size_t init_changes = vornikel::preset_param_changes(drevolt::FactoryPreset::sound(0), fresh, 0).size();
  const bool clap = std::string(GetParam()).ends_with(".clap");

  GuiHost host(GetParam());
  const std::string window = host.open();
  // The search field has the keys: the editor's own window took the X focus from the host's.
  ASSERT_TRUE(open_browser_for_search(window));

  ASSERT_TRUE(xdotool({"type", "--delay", "20", "dark sub"}));
  ASSERT_TRUE(xdotool({"key", "Down"}));
  const std::optional<double> sub_bass = wait_for_preset_load(host, preset);
  ASSERT_TRUE(sub_bass.has_value()) << host.joined();
  EXPECT_DOUBLE_EQ(*sub_bass, clap ? 7.0 : 7.0 / 50.0);
  EXPECT_EQ(host.gestures().size(), 3 * sub_bass_changes) << host.joined();

  // Enter goes to the field and keeps nothing: the browser stays open for Escape, which loads
  // Init again and hands the focus back.
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(xdotool({"key", "Escape"}));
  const std::optional<double> init = wait_for_preset_load(host, preset);
  ASSERT_TRUE(init.has_value()) << host.joined();
  EXPECT_EQ(*init, 0.0);
  EXPECT_EQ(host.gestures().size(), 3 * (sub_bass_changes + init_changes)) << host.joined();
  EXPECT_EQ(wait_for_focus([&](const std::string& focused) { return focused == window; }), window);
}

// The host never calls process, so no tick ever comes: the status leaves on its own deadline.
TEST_P(VornikelEditorGui, CopysStatusLeavesTheHeaderOnTimeWithNoAudio) {
  const toolkit::Rect preset = button_bounds(drevolt::PresetBrowserMessage{drevolt::browser_message::ToggleOpen{0}});
  const std::string path = temp_file("vornikel-editor-gui-status.png");
  GuiHost host(GetParam());
  const std::string window = host.open();
  const auto header_text = [&] {
    host.send("png " + path);
    EXPECT_EQ(host.wait_for("png "), "png " + path) << host.joined();
    return test_support::pixels_of(path, static_cast<int>(preset.x), static_cast<int>(preset.y),
                                   static_cast<int>(preset.width), static_cast<int>(preset.height));
  };
  // The pointer rests on the title, away from the buttons and their tips, before and after the click.
  const std::vector<std::string> rest = {"mousemove", "--window", window, "12", "12"};
  ASSERT_TRUE(xdotool(rest));
  // The host window is black until the editor's first frame is on screen.
  const auto drawn = [](const std::vector<uint32_t>& pixels) {
    return std::any_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel != 0; });
  };
  std::vector<uint32_t> before = header_text();
  for (int attempt = 0; attempt < 50 && !drawn(before); ++attempt) before = header_text();
  ASSERT_TRUE(drawn(before));
  std::vector<std::string> click = click_at(window, button_centre(vornikel::CopyPreset{}));
  click.insert(click.end(), rest.begin(), rest.end());
  ASSERT_TRUE(xdotool(click));
  const auto clicked = std::chrono::steady_clock::now();
  std::vector<uint32_t> during = header_text();
  for (int attempt = 0; attempt < 20 && during == before; ++attempt) during = header_text();
  EXPECT_NE(during, before) << "the status stands in the header";
  std::this_thread::sleep_until(clicked + std::chrono::seconds(3));
  EXPECT_EQ(header_text(), before) << "the status is gone 3 s after the click";
}

// The shell's own check (VORNIKEL_CHECK_FRAMES): every frame drawn while a key is held, the scope
// moving at each tick, is held against the frame rasterised in full when the editor closes. Both
// formats share the shell, so one suffices.
TEST(VornikelEditorFrameCheck, WithAKeyHeldNoKeptPixelEverDiffersFromTheFullFrame) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  setenv("VORNIKEL_CHECK_FRAMES", "1", 1);
  GuiHost host(VORNIKEL_CLAP_FILE, {"--audio"});
  unsetenv("VORNIKEL_CHECK_FRAMES");
  const std::string window = host.open();
  // A second and a half.
  ASSERT_TRUE(hold_middle_c_while_playing(host, window, temp_file("vornikel-editor-gui-checked.wav"), 72000));
  ASSERT_TRUE(xdotool({"mouseup", "1"}));
  host.send("close");
  ASSERT_FALSE(host.wait_for("editor closed").empty()) << host.joined();
  const std::string log = host.standard_error();
  unsigned long long drawn = 0, tiles = 0, checked = 0, differed = 1;
  const size_t at = log.find("frame check: ");
  ASSERT_NE(at, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + at, "frame check: %llu frames drawn, %llu tiles, %llu checked, %llu pixels differed",
                        &drawn, &tiles, &checked, &differed),
            4)
      << log;
  EXPECT_GE(checked, 3u) << "the scope moved at the ticks";
  EXPECT_EQ(checked, drawn);
  EXPECT_EQ(differed, 0u);
  EXPECT_GT(tiles, 0u);
}

INSTANTIATE_TEST_SUITE_P(BothStandards, VornikelEditorGui, ::testing::Values(VORNIKEL_CLAP_FILE, VORNIKEL_VST3_BUNDLE));

// A host window below the base size, sized by the host alone (a small screen, a dragged corner):
// the editor keeps the base layout and the window shows its top-left part, every pixel as in the
// picture at the base size.
struct CropCase {
  const char* name;
  const char* plugin;
  float scale;
  int width;  // the host window, logical pixels
  int height;
  const char* page = "0";  // SYNTH_PAGE
  bool compact = false;
};

void PrintTo(const CropCase& c, std::ostream* out) { *out << c.name; }

class VornikelEditorCrop : public ::testing::TestWithParam<CropCase> {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }
  test_support::XvfbServer server_{"1920x1200x24"};
};

// Takes pictures until two in a row are the same, the first frame drawn (the header's corner in the
// window background): the editor is still.
void wait_for_still_picture(GuiHost& host, const std::string& path, int width, int height) {
  std::vector<uint32_t> last;
  for (int attempt = 0; attempt < 100; ++attempt) {
    host.send("png " + path);
    ASSERT_FALSE(host.wait_for("png ").empty()) << host.joined();
    std::vector<uint32_t> now = test_support::pixels_of(path, 0, 0, width, height);
    if (!now.empty() && now == last && test_support::pixel_of(path, 2, 2) == kWindowBackground) return;
    last = std::move(now);
  }
  FAIL() << "the editor's picture never stood still";
}

TEST_P(VornikelEditorCrop, TheWindowShowsTheTopLeftOfTheBasePictureByteForByte) {
  const CropCase& c = GetParam();
  setenv("SYNTH_PAGE", c.page, 1);
  GuiHost host(c.plugin, {"--scale", std::to_string(c.scale)});
  unsetenv("SYNTH_PAGE");
  host.open();
  if (c.compact) {
    host.send("set " + std::to_string(framework::numeric_parameter_id("model")) + " 1");
    ASSERT_FALSE(host.wait_for("set ").empty()) << host.joined();
  }
  const auto device = [&](int logical) { return static_cast<int>(std::lround(logical * c.scale)); };
  const std::string base = temp_file(std::string("vornikel-crop-base-") + c.name + ".png");
  wait_for_still_picture(host, base, device(900), device(580));
  ASSERT_EQ(test_support::png_size(base), std::make_pair(device(900), device(580)));

  host.send("window-size " + std::to_string(device(c.width)) + " " + std::to_string(device(c.height)));
  ASSERT_FALSE(host.wait_for("window size ").empty()) << host.joined();
  const std::vector<uint32_t> wanted = test_support::pixels_of(base, 0, 0, device(c.width), device(c.height));
  const std::string cropped = temp_file(std::string("vornikel-crop-") + c.name + ".png");
  std::vector<uint32_t> shown;
  for (int attempt = 0; attempt < 100 && shown != wanted; ++attempt) {
    host.send("png " + cropped);
    ASSERT_FALSE(host.wait_for("png ").empty()) << host.joined();
    if (test_support::png_size(cropped) == std::make_pair(device(c.width), device(c.height))) {
      shown = test_support::pixels_of(cropped, 0, 0, device(c.width), device(c.height));
    }
  }
  ASSERT_EQ(shown.size(), wanted.size()) << "the host window took its size";
  size_t differing = 0;
  for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != wanted[i];
  EXPECT_EQ(differing, 0u) << "of " << shown.size() << " pixels; see " << cropped << " and " << base;
  host.send("get-size");
  EXPECT_EQ(host.wait_for("editor size "),
            "editor size " + std::to_string(device(900)) + " " + std::to_string(device(580)))
      << "the editor keeps the base size";
}

INSTANTIATE_TEST_SUITE_P(
    SmallHostWindows, VornikelEditorCrop,
    ::testing::Values(CropCase{"clap_700x450_compact", VORNIKEL_CLAP_FILE, 1.0f, 700, 450, "0", true},
                      CropCase{"clap_450x290", VORNIKEL_CLAP_FILE, 1.0f, 450, 290},
                      CropCase{"clap_667x467_fx", VORNIKEL_CLAP_FILE, 1.0f, 667, 467, "1"},
                      CropCase{"clap_700x450_at_1_5", VORNIKEL_CLAP_FILE, 1.5f, 700, 450},
                      CropCase{"vst3_700x450", VORNIKEL_VST3_BUNDLE, 1.0f, 700, 450},
                      CropCase{"vst3_450x290", VORNIKEL_VST3_BUNDLE, 1.0f, 450, 290},
                      CropCase{"vst3_700x450_at_1_5", VORNIKEL_VST3_BUNDLE, 1.5f, 700, 450}),
    [](const ::testing::TestParamInfo<CropCase>& info) { return std::string(info.param.name); });

// A VST3 host offers the view the keys its window receives; the view keeps only those the editor
// uses, so the host's own (the space bar, the letters of its shortcuts) stay the host's.
TEST(VornikelVst3Keys, TheViewTakesTheBrowsersKeysAndLeavesTheRestToTheHost) {
  test_support::XvfbServer server{"1920x1200x24"};
  if (!server.running()) GTEST_SKIP() << server.failure();
  const std::string preset = std::to_string(framework::numeric_parameter_id("preset"));
  GuiHost host(VORNIKEL_VST3_BUNDLE);
  const std::string window = host.open();
  const auto hand = [&](int virtual_key, int character) {
    const std::string key = "key " + std::to_string(virtual_key) + " " + std::to_string(character);
    host.send(key);
    const std::string answer = host.wait_for("key ");
    EXPECT_TRUE(answer == key || answer == key + " not taken") << host.joined();
    return answer == key;
  };
  constexpr int kSpace = 7, kDown = 14, kEscape = 6;
  EXPECT_FALSE(hand(kSpace, ' '));
  EXPECT_FALSE(hand(0, 'a'));

  ASSERT_TRUE(open_browser_for_search(window));
  for (char c : std::string("dark sub")) EXPECT_TRUE(hand(0, c)) << c;
  EXPECT_TRUE(hand(kDown, 0));
  const std::optional<double> sub_bass = wait_for_preset_load(host, preset);
  ASSERT_TRUE(sub_bass.has_value()) << "the typed search found the sub bass" << host.joined();
  EXPECT_DOUBLE_EQ(*sub_bass, 7.0 / 50.0);
  EXPECT_TRUE(hand(kEscape, 27));
  const std::optional<double> init = wait_for_preset_load(host, preset);
  ASSERT_TRUE(init.has_value()) << host.joined();
  EXPECT_EQ(*init, 0.0);
  EXPECT_EQ(wait_for_focus([&](const std::string& focused) { return focused == window; }), window);
  EXPECT_FALSE(hand(kSpace, ' ')) << "the browser is closed again";
}

}  // namespace
