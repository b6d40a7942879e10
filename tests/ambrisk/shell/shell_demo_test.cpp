// End to end under Xvfb: the demo program in a top-level window of the shell, driven by xdotool.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/ambrisk/shell/x_test_display.h"
#include "tests/support/child_process.h"
#include "tests/support/xvfb_fixture.h"

namespace ambrisk_test {
namespace {

using std::chrono::seconds;

// The demo's default window: 300 × 200 at the top-left corner of the 320 × 240 screen. Its input
// sits at (10, 10, 135, 30), its button at (155, 10, 135, 30), its drag area at (10, 50, 135, 140).
constexpr int input_x = 40, input_y = 25;
constexpr int button_x = 200, button_y = 25;
constexpr int drag_x = 50, drag_y = 100;

class ShellDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.failure();
    display_ = std::make_unique<TestDisplay>();
    ASSERT_TRUE(display_->connected());
    demo_ = std::make_unique<test_support::ChildProcess>(std::vector<std::string>{VORNIKEL_SHELL_DEMO});
    ASSERT_TRUE(demo_->started());
    // The window thread may log before the main thread names the window.
    ASSERT_TRUE(await("window "));
    window_ = static_cast<uint32_t>(std::stoul(log_.back().substr(7)));
    ASSERT_TRUE(display_->wait_viewable(window_));
  }

  void TearDown() override {
    if (demo_) {
      demo_->finish_input("");
      EXPECT_EQ(demo_->wait_for_exit(), 0);
    }
  }

  // Reads the log until a line that starts with `wanted`; false when none comes in time.
  bool await(const std::string& wanted) {
    std::string line;
    while (demo_->read_line(line, seconds(10))) {
      log_.push_back(line);
      if (line.rfind(wanted, 0) == 0) return true;
    }
    return false;
  }

  // Where a line starting with `wanted` is in the log so far; the log's size if nowhere.
  std::size_t position_of(const std::string& wanted) const {
    const auto found = std::find_if(log_.begin(), log_.end(), [&](const std::string& line) { return line.rfind(wanted, 0) == 0; });
    return static_cast<std::size_t>(found - log_.begin());
  }

  std::vector<std::string> lines_starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : log_) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
  }

  void click_at(int x, int y) {
    std::vector<std::string> script = moves(x - 30, y + 30, x, y, 5);
    script.insert(script.end(), {"click", "1"});
    ASSERT_TRUE(xdotool(script));
  }

  test_support::XvfbServer server_;
  std::unique_ptr<TestDisplay> display_;
  std::unique_ptr<test_support::ChildProcess> demo_;
  uint32_t window_ = 0;
  std::vector<std::string> log_;
};

TEST_F(ShellDemo, AClickOnTheButtonLogsPressAndRelease) {
  click_at(button_x, button_y);
  ASSERT_TRUE(await("button-clicked"));
  EXPECT_LT(position_of("enter"), position_of("press left"));
  EXPECT_LT(position_of("press left"), position_of("release left"));
  EXPECT_LT(position_of("release left"), position_of("button-clicked"));
}

TEST_F(ShellDemo, ADragOutOfTheWindowKeepsItsPositionsAndItsRelease) {
  std::vector<std::string> script = moves(drag_x - 20, drag_y, drag_x, drag_y, 4);
  script.insert(script.end(), {"mousedown", "1"});
  const std::vector<std::string> out = moves(drag_x, drag_y, 315, 235, 8);
  script.insert(script.end(), out.begin(), out.end());
  script.insert(script.end(), {"mouseup", "1"});
  ASSERT_TRUE(xdotool(script));
  ASSERT_TRUE(await("drag-end"));
  ASSERT_TRUE(await("leave"));
  const std::size_t start = position_of("drag-start");
  const std::size_t release = position_of("release left");
  ASSERT_LT(start, release);
  int outside = 0;
  for (std::size_t i = start; i < release; ++i) {
    float x = 0, y = 0;
    if (std::sscanf(log_[i].c_str(), "move %f %f", &x, &y) == 2 && (x >= 300 || y >= 200)) ++outside;
  }
  EXPECT_GE(outside, 2);
  EXPECT_EQ(log_[release - 1], "move 315 235");
  EXPECT_GT(position_of("leave"), release) << "the pointer counts as gone only after the release";
}

TEST_F(ShellDemo, TheTextInputTakesTheKeyboardFocusAndTheButtonHandsItBack) {
  const uint32_t before = display_->focused_window();
  click_at(input_x, input_y);
  ASSERT_TRUE(await("input-focused"));
  EXPECT_TRUE(eventually([&] { return display_->focused_window() == window_; }));
  ASSERT_TRUE(xdotool({"type", "hi"}));
  ASSERT_TRUE(await("input-text \"hi\""));
  click_at(button_x, button_y);
  ASSERT_TRUE(await("input-unfocused"));
  EXPECT_TRUE(eventually([&] { return display_->focused_window() == before; }));
}

TEST_F(ShellDemo, UnderAGermanLayoutTheKeyThatTypesYReportsTheUsPositionZ) {
  test_support::ChildProcess layout({"setxkbmap", "de"});
  ASSERT_EQ(layout.wait_for_exit(), 0);
  click_at(input_x, input_y);
  ASSERT_TRUE(await("input-focused"));
  ASSERT_TRUE(xdotool({"key", "y"}));
  ASSERT_TRUE(await("key-press key=y"));
  EXPECT_EQ(log_.back(), "key-press key=y physical=KeyZ modifiers=0x0 repeat=0 text=y");
}

TEST_F(ShellDemo, WithShiftHeldTheKeyReadsAsTheShiftedCharacterWithTheShiftBit) {
  click_at(input_x, input_y);
  ASSERT_TRUE(await("input-focused"));
  ASSERT_TRUE(xdotool({"key", "shift+a"}));
  ASSERT_TRUE(await("key-press key=A"));
  EXPECT_EQ(log_.back(), "key-press key=A physical=KeyA modifiers=0x4 repeat=0 text=A");
  ASSERT_TRUE(await("input-text \"A\""));
}

TEST_F(ShellDemo, ASyntheticPressPressReleaseGivesOnePressOneRepeatOneRelease) {
  // Sent to the (unfocused) window as synthetic events: the server's own repeat logic would drop
  // a second press of a key that its test device already holds.
  const std::string window = std::to_string(window_);
  ASSERT_TRUE(xdotool({"keydown", "--window", window, "a", "keydown", "--window", window, "a", "keyup", "--window", window, "a"}));
  ASSERT_TRUE(await("key-release physical=KeyA"));
  EXPECT_EQ(lines_starting("key-press"),
            (std::vector<std::string>{"key-press key=a physical=KeyA modifiers=0x0 repeat=0 text=a",
                                      "key-press key=a physical=KeyA modifiers=0x0 repeat=1 text=a"}));
  EXPECT_EQ(lines_starting("key-release").size(), 1u);
}

}  // namespace
}  // namespace ambrisk_test
