// The product's editor end to end: plugin-host gui opens the built plug-in's editor under Xvfb,
// and what the user does in it reaches the host. Positions come from a headless layout of the same
// view at the same size.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound_text/sound_text_writer.h"
#include "framework/params/parameter_id.h"
#include "src/editor/editor_application.h"
#include "src/preset_param_changes.h"
#include "tests/host/gui_host.h"
#include "tests/support/editor/fake_host.h"
#include "tests/support/xvfb_fixture.h"
#include "toolkit/headless/headless_runtime.h"

namespace {

using test_support::GuiHost;
using test_support::xdotool;

class NoClipboard final : public vornikel::SoundClipboardPort {
 public:
  std::optional<drevolt::TextError> copy(const vornikel::VornikelParams&) override { return std::nullopt; }
  drevolt::TextResult<drevolt::Sound> paste() override { return drevolt::TextError{"none"}; }
};

// The centre of the button whose message is `message`, in a headless editor of the window's size.
toolkit::Point button_centre(const vornikel::EditorMessage& message) {
  test_support::FakeHost host;
  toolkit::FakeClock clock;
  vornikel::EditorHandles handles{std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                  std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                  std::make_shared<vornikel::MeterArray>(64)};
  toolkit::HeadlessRuntime<vornikel::VornikelGui, vornikel::EditorMessage> runtime(
      vornikel::editor_application(handles, {&host, &clock, std::make_shared<NoClipboard>(), nullptr}),
      {900.0f, 580.0f});
  const toolkit::Description tree = runtime.describe();
  for (const toolkit::Description* button : tree.find_kind("PushButton")) {
    if (toolkit::message_of<vornikel::EditorMessage>(*button) == message) return button->facts.bounds.center();
  }
  ADD_FAILURE() << "no button for the message";
  return {};
}

// Puts `text` on the CLIPBOARD selection; xclip keeps serving it in the background.
bool put_on_clipboard(const std::string& text) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vornikel-editor-gui-sound.txt";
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

TEST_P(VornikelEditorGui, AModelSetByTheHostRedrawsTheKeyboardWithNoAudioAndNoGesture) {
  GuiHost host(GetParam());
  host.open();
  const std::string path = (std::filesystem::temp_directory_path() / "vornikel-editor-gui-keys.png").string();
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

INSTANTIATE_TEST_SUITE_P(BothStandards, VornikelEditorGui, ::testing::Values(VORNIKEL_CLAP_FILE, VORNIKEL_VST3_BUNDLE));

}  // namespace
