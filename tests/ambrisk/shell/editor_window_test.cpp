// The shell's editor window in the test process under Xvfb, with host-like parent windows.
#include "ambrisk/shell/editor_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "ambrisk/shell/cairo_frame_canvas.h"
#include "tests/ambrisk/shell/recording_program.h"
#include "tests/ambrisk/shell/x_test_display.h"
#include "tests/support/xvfb_fixture.h"
#include "toolkit/text/embedded_fonts.h"

namespace ambrisk_test {
namespace {

using ambrisk::EditorWindow;
using ambrisk::EditorWindowOptions;

struct OpenedWindow {
  std::unique_ptr<EditorWindow> window;
  RecordingProgram* program = nullptr;  // owned by the window thread while the window is open
};

std::unique_ptr<ambrisk::FrameCanvas> make_canvas() {
  toolkit::EditorWindowSettings settings;
  settings.fonts = toolkit::embedded_fonts();
  return std::make_unique<ambrisk::CairoFrameCanvas>(settings);
}

// The program is handed over to the window thread, which destroys it when the loop ends: read it
// only while the window is open.
OpenedWindow open_window(const EditorWindowOptions& options, std::string& reason) {
  OpenedWindow opened;
  auto holder = std::make_shared<std::unique_ptr<RecordingProgram>>(std::make_unique<RecordingProgram>());
  opened.program = holder->get();
  opened.window = EditorWindow::open(
      options, make_canvas(),
      [holder](const toolkit::TextMeasure&) -> std::unique_ptr<toolkit::WindowProgram> { return std::move(*holder); },
      reason);
  return opened;
}

EditorWindowOptions child_of(uint32_t parent, toolkit::Size size, float scale = 1.0f) {
  EditorWindowOptions options;
  options.parent = parent;
  options.logical_size = size;
  options.scale = scale;
  return options;
}

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.failure();
    display_ = std::make_unique<TestDisplay>();
    ASSERT_TRUE(display_->connected());
  }

  // Moves in over the shown window and holds the button down there, until the program has seen the press.
  static void press_inside(const OpenedWindow& opened) {
    std::vector<std::string> script = moves(5, 5, 40, 40, 4);
    script.insert(script.end(), {"mousedown", "1"});
    ASSERT_TRUE(xdotool(script));
    ASSERT_TRUE(eventually([&] { return opened.program->count<toolkit::MousePressed>() == 1; }));
  }

  test_support::XvfbServer server_;
  std::unique_ptr<TestDisplay> display_;
};

TEST(EditorWindowWithoutDisplay, OpenFailsWithAClearMessage) {
  const char* previous = std::getenv("DISPLAY");
  const std::string saved = previous != nullptr ? previous : "";
  unsetenv("DISPLAY");
  std::string reason;
  OpenedWindow opened = open_window(EditorWindowOptions{}, reason);
  if (previous != nullptr) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(opened.window, nullptr);
  EXPECT_EQ(reason, "cannot open the editor window: no X display (DISPLAY is not set)");
}

class EditorWindowScale : public EditorWindowTest, public ::testing::WithParamInterface<float> {};

TEST_P(EditorWindowScale, AResizeOfTheHostWindowReachesTheProgramAsItsLogicalSize) {
  const float scale = GetParam();
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {50, 40}, scale), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  EXPECT_EQ(display_->size_of(opened.window->window_id()),
            (std::pair<uint32_t, uint32_t>{static_cast<uint32_t>(50 * scale), static_cast<uint32_t>(40 * scale)}));
  display_->resize(parent, 240, 200);
  const toolkit::Size expected{240 / scale, 200 / scale};
  EXPECT_TRUE(eventually([&] {
    const RecordingProgram::Seen seen = opened.program->seen();
    return !seen.sizes.empty() && seen.sizes.back() == expected;
  }));
  const RecordingProgram::Seen seen = opened.program->seen();
  EXPECT_EQ(seen.sizes.front(), (toolkit::Size{50, 40}));
  EXPECT_EQ(seen.scales.back(), scale);
  EXPECT_EQ(display_->size_of(opened.window->window_id()), (std::pair<uint32_t, uint32_t>{240, 200}));
}

INSTANTIATE_TEST_SUITE_P(Scales, EditorWindowScale, ::testing::Values(1.0f, 2.0f));

// A host window below the smallest layout crops it: the program keeps that size on the side the
// window is short of, and the window shows the frame's top-left part, read with the frame's rows.
TEST_F(EditorWindowTest, AWindowBelowTheSmallestLayoutShowsItsTopLeftPart) {
  const uint32_t parent = display_->create_parent(0, 0, 200, 150);
  EditorWindowOptions options = child_of(parent, {200, 150});
  options.smallest_layout = {120, 100};
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  opened.program->move_quad(60);
  const uint32_t child = opened.window->window_id();
  const auto laid_out_at = [&](toolkit::Size size) {
    const std::vector<toolkit::Size> sizes = opened.program->seen().sizes;
    return !sizes.empty() && sizes.back() == size;
  };
  display_->resize(parent, 80, 60);
  EXPECT_TRUE(eventually([&] { return laid_out_at({120, 100}); }));
  EXPECT_TRUE(eventually([&] { return display_->pixel(child, 79, 23) == 0xc82828u; })) << "the quad, cut at the edge";
  EXPECT_EQ(display_->pixel(child, 59, 10), 0u);
  EXPECT_EQ(display_->size_of(child), (std::pair<uint32_t, uint32_t>{80, 60}));
  display_->resize(parent, 160, 60);
  EXPECT_TRUE(eventually([&] { return laid_out_at({160, 100}); })) << "each side on its own";
  EXPECT_TRUE(eventually([&] { return display_->pixel(child, 99, 10) == 0xc82828u; }));
}

// As a plug-in does: the host's window goes to one size, the plug-in's own connection resizes the
// editor to the next, then the host's window follows. The window's request for the first size
// lands after the plug-in's; the host's second configure must still end it at the second size.
TEST_F(EditorWindowTest, AResizeFromAnotherConnectionBetweenTwoOfTheHostsEndsAtTheHostsLastSize) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const uint32_t child = opened.window->window_id();
  display_->resize(parent, 240, 200);
  display_->resize(child, 160, 120);
  display_->resize(parent, 160, 120);
  // The first size passes through the program on the way, whichever request the server took first.
  EXPECT_TRUE(eventually([&] {
    const std::vector<toolkit::Size> sizes = opened.program->seen().sizes;
    return std::find(sizes.begin(), sizes.end(), toolkit::Size{240, 200}) != sizes.end() &&
           sizes.back() == toolkit::Size{160, 120} && display_->size_of(child) == std::pair<uint32_t, uint32_t>{160, 120};
  })) << "window " << display_->size_of(child).first << "x" << display_->size_of(child).second;
}

// The recording program draws the same quad at any size; the grown window still gets a new frame.
TEST_F(EditorWindowTest, AResizeRasterisesAFrameEvenWhenTheDrawingIsTheSame) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const ambrisk::FrameCounts& counts = opened.window->counts();
  ASSERT_TRUE(eventually([&] { return counts.rasterised.load() == 1; }));
  display_->resize(parent, 240, 200);
  EXPECT_TRUE(eventually([&] { return counts.rasterised.load() == 2; }));
}

// As a host's set_scale does while the editor is open: the window takes its new physical size,
// then the new scale; the program is laid out at the same logical size and drawn again.
TEST_F(EditorWindowTest, ANewScaleWhileOpenLaysTheProgramOutAgainAndDrawsAFrame) {
  const uint32_t parent = display_->create_parent(0, 0, 200, 160);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const ambrisk::FrameCounts& counts = opened.window->counts();
  ASSERT_TRUE(eventually([&] { return counts.rasterised.load() == 1; }));
  display_->resize(opened.window->window_id(), 200, 160);
  ASSERT_TRUE(eventually([&] { return opened.program->seen().sizes.back() == toolkit::Size{200, 160}; }));
  // That frame on screen first: a scale taken in the same pass would share its frame.
  ASSERT_TRUE(eventually([&] { return counts.rasterised.load() == 2; }));
  opened.window->set_scale(2.0f);
  EXPECT_TRUE(eventually([&] {
    const RecordingProgram::Seen seen = opened.program->seen();
    return seen.sizes.back() == toolkit::Size{100, 80} && seen.scales.back() == 2.0f;
  }));
  EXPECT_TRUE(eventually([&] { return counts.rasterised.load() == 3; }));
}

// The same drawing at the same window size, but at another scale, is another frame.
TEST_F(EditorWindowTest, ANewScaleAloneRasterisesAFrame) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const ambrisk::FrameCounts& counts = opened.window->counts();
  ASSERT_TRUE(eventually([&] { return counts.rasterised.load() == 1; }));
  opened.window->set_scale(1.25f);
  EXPECT_TRUE(eventually([&] { return opened.program->seen().scales.back() == 1.25f; }));
  EXPECT_TRUE(eventually([&] { return counts.rasterised.load() == 2; }));
  const toolkit::Size expected{100 / 1.25f, 80 / 1.25f};
  EXPECT_EQ(opened.program->seen().sizes.back(), expected);
  // An unusable scale is ignored.
  opened.window->set_scale(0.0f);
  opened.window->set_scale(std::numeric_limits<float>::quiet_NaN());
  opened.window->set_scale(1.25f);
  EXPECT_EQ(opened.program->seen().scales.back(), 1.25f);
}

TEST_F(EditorWindowTest, HiddenMidDragTheButtonIsReleasedAndNoFrameIsDrawnUntilShown) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  EditorWindowOptions options = child_of(parent, {100, 80});
  options.changed = std::make_shared<std::atomic<bool>>(false);
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const uint32_t child = opened.window->window_id();
  ASSERT_TRUE(display_->wait_viewable(child));
  ASSERT_NO_FATAL_FAILURE(press_inside(opened));
  display_->set_mapped(child, false);
  ASSERT_TRUE(eventually([&] { return opened.program->count<toolkit::MouseReleased>() == 1; }));
  EXPECT_EQ(opened.program->count<toolkit::MouseLeft>(), 1u);
  const ambrisk::FrameCounts& counts = opened.window->counts();
  const uint64_t recorded = counts.recorded.load();
  options.changed->store(true);
  ASSERT_TRUE(eventually([&] { return opened.program->count<toolkit::ChangeTick>() == 1; }));
  EXPECT_EQ(counts.recorded.load(), recorded) << "a hidden window draws nothing";
  ASSERT_TRUE(xdotool({"mouseup", "1"}));
  display_->set_mapped(child, true);
  ASSERT_TRUE(display_->wait_viewable(child));
  EXPECT_TRUE(eventually([&] { return counts.recorded.load() > recorded; })) << "shown again, it draws";
  EXPECT_EQ(opened.program->count<toolkit::MouseReleased>(), 1u);
  EXPECT_TRUE(opened.window->is_open());
}

TEST_F(EditorWindowTest, TheHostsWindowHiddenMidDragReleasesTheButton) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  ASSERT_TRUE(display_->wait_viewable(opened.window->window_id()));
  ASSERT_NO_FATAL_FAILURE(press_inside(opened));
  display_->set_mapped(parent, false);
  EXPECT_TRUE(eventually([&] { return opened.program->count<toolkit::MouseReleased>() == 1; }));
  ASSERT_TRUE(xdotool({"mouseup", "1"}));
}

TEST_F(EditorWindowTest, EachPollThatFindsTheChangedFlagSetGivesOneTick) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  EditorWindowOptions options = child_of(parent, {100, 80});
  options.changed = std::make_shared<std::atomic<bool>>(false);
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  for (uint64_t tick = 1; tick <= 3; ++tick) {
    options.changed->store(true);
    ASSERT_TRUE(eventually([&] { return opened.window->counts().ticks.load() == tick; }));
    EXPECT_FALSE(options.changed->load());
  }
  EXPECT_TRUE(eventually([&] { return opened.program->count<toolkit::ChangeTick>() == 3; }));
}

TEST_F(EditorWindowTest, AToolkitTimerWakesTheWindowOnceAtItsDeadline) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  EditorWindowOptions options = child_of(parent, {100, 80});
  options.changed = std::make_shared<std::atomic<bool>>(false);
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
  opened.program->set_deadline(deadline);
  ASSERT_TRUE(eventually([&] { return opened.program->count<toolkit::TimerTick>() == 1; }));
  EXPECT_GE(std::chrono::steady_clock::now(), deadline);
  // Later wake-ups (two ticks of the changed flag) bring no second timer tick.
  for (uint64_t tick = 1; tick <= 2; ++tick) {
    options.changed->store(true);
    ASSERT_TRUE(eventually([&] { return opened.program->count<toolkit::ChangeTick>() == tick; }));
  }
  EXPECT_EQ(opened.program->count<toolkit::TimerTick>(), 1u);
}

TEST_F(EditorWindowTest, AnUnchangedFrameIsNeitherRasterisedNorPresented) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  EditorWindowOptions options = child_of(parent, {100, 80});
  options.changed = std::make_shared<std::atomic<bool>>(false);
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const ambrisk::FrameCounts& counts = opened.window->counts();
  ASSERT_TRUE(eventually([&] { return counts.rasterised.load() == 1; }));
  // Every tick makes the program want a frame, and every frame it draws is the same.
  for (uint64_t tick = 1; tick <= 5; ++tick) {
    options.changed->store(true);
    ASSERT_TRUE(eventually([&] { return counts.ticks.load() == tick && counts.recorded.load() > tick; }));
  }
  EXPECT_EQ(counts.rasterised.load(), 1u);
  EXPECT_EQ(counts.unchanged.load(), counts.recorded.load() - 1);
  EXPECT_GE(counts.unchanged.load(), 5u);
}

// A 300 × 200 window is 5 × 4 tiles; the quad moves from the first tile of the top row to the fourth.
TEST_F(EditorWindowTest, AChangedFrameDrawsAndPresentsOnlyTheTilesItChangedAndMatchesAFullFrame) {
  const uint32_t parent = display_->create_parent(0, 0, 300, 200);
  EditorWindowOptions options = child_of(parent, {300, 200});
  options.changed = std::make_shared<std::atomic<bool>>(false);
  options.check_frames = true;
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const uint32_t child = opened.window->window_id();
  ASSERT_TRUE(display_->wait_viewable(child));
  const ambrisk::FrameCounts& counts = opened.window->counts();
  // A frame's check is counted last, after its tiles.
  ASSERT_TRUE(eventually([&] { return counts.checked.load() == 1; }));
  EXPECT_EQ(counts.rasterised.load(), 1u);
  EXPECT_EQ(counts.tiles.load(), 20u) << "the first frame is drawn whole";
  opened.program->move_quad(200);
  options.changed->store(true);
  ASSERT_TRUE(eventually([&] { return counts.checked.load() == 2; }));
  EXPECT_EQ(counts.rasterised.load(), 2u);
  EXPECT_EQ(counts.tiles.load(), 22u) << "where the quad was and where it is";
  EXPECT_EQ(counts.differing_pixels.load(), 0u);
  EXPECT_TRUE(eventually([&] { return display_->pixel(child, 210, 10) == 0xc82828u; }));
  EXPECT_EQ(display_->pixel(child, 10, 10), 0u) << "the quad's old place is cleared";
}

TEST_F(EditorWindowTest, AnExposureRepaintsTheKeptFrameWithoutDrawingIt) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const uint32_t child = opened.window->window_id();
  ASSERT_TRUE(display_->wait_viewable(child));
  const ambrisk::FrameCounts& counts = opened.window->counts();
  ASSERT_TRUE(eventually([&] { return counts.rasterised.load() == 1 && counts.exposed.load() >= 1; }));
  const uint64_t exposed = counts.exposed.load();
  const uint64_t recorded = counts.recorded.load();
  // Covered by another window and uncovered again, the editor's pixels are lost on the server.
  const uint32_t cover = display_->create_parent(0, 0, 100, 80);
  ASSERT_TRUE(display_->wait_viewable(cover));
  display_->destroy(cover);
  EXPECT_TRUE(eventually([&] { return counts.exposed.load() > exposed; }));
  EXPECT_TRUE(eventually([&] { return display_->pixel(child, 10, 10) == 0xc82828u; }));
  EXPECT_EQ(counts.recorded.load(), recorded);
}

TEST_F(EditorWindowTest, KeysTheHostHandsTheViewReachTheProgram) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  toolkit::KeyPressed press;
  press.key = toolkit::LogicalKey::of("q");
  press.physical = toolkit::PhysicalKey::KeyQ;
  press.text = "q";
  opened.window->deliver_key(press);
  opened.window->deliver_key(toolkit::KeyReleased{toolkit::PhysicalKey::KeyQ, {}});
  ASSERT_TRUE(eventually([&] { return opened.program->count<toolkit::KeyReleased>() == 1; }));
  const RecordingProgram::Seen seen = opened.program->seen();
  const auto first_key = std::find_if(seen.events.begin(), seen.events.end(),
                                      [](const toolkit::Event& e) { return std::holds_alternative<toolkit::KeyPressed>(e); });
  ASSERT_NE(first_key, seen.events.end());
  EXPECT_EQ(std::get<toolkit::KeyPressed>(*first_key).text, "q");
  EXPECT_EQ(std::get<toolkit::KeyPressed>(*first_key).physical, toolkit::PhysicalKey::KeyQ);
}

TEST_F(EditorWindowTest, TwoWindowsAtOnceEachGetOnlyTheirOwnEvents) {
  const uint32_t left_parent = display_->create_parent(0, 0, 150, 100);
  const uint32_t right_parent = display_->create_parent(160, 0, 150, 100);
  std::string reason;
  OpenedWindow left = open_window(child_of(left_parent, {150, 100}), reason);
  ASSERT_NE(left.window, nullptr) << reason;
  OpenedWindow right = open_window(child_of(right_parent, {150, 100}), reason);
  ASSERT_NE(right.window, nullptr) << reason;
  ASSERT_TRUE(display_->wait_viewable(left.window->window_id()));
  ASSERT_TRUE(display_->wait_viewable(right.window->window_id()));
  // The left window's script clicks twice, the right one's three times.
  std::vector<std::string> left_script = moves(5, 5, 40, 40, 4);
  left_script.insert(left_script.end(), {"click", "--repeat", "2", "1"});
  std::vector<std::string> right_script = moves(300, 5, 200, 40, 4);
  right_script.insert(right_script.end(), {"click", "--repeat", "3", "1"});
  ASSERT_TRUE(xdotool(left_script));
  ASSERT_TRUE(xdotool(right_script));
  EXPECT_TRUE(eventually([&] { return right.program->count<toolkit::MouseReleased>() == 3; }));
  EXPECT_TRUE(eventually([&] { return left.program->count<toolkit::MouseReleased>() == 2; }));
  EXPECT_EQ(left.program->count<toolkit::MousePressed>(), 2u);
  EXPECT_EQ(right.program->count<toolkit::MousePressed>(), 3u);
  for (const toolkit::Event& event : right.program->seen().events) {
    if (const auto* moved = std::get_if<toolkit::MouseMoved>(&event)) {
      EXPECT_GE(moved->position.x, 0.0f) << "the right window saw a move meant for the left one";
    }
  }
}

TEST_F(EditorWindowTest, TheChildCarriesTheXEmbedInfoWithItsMappedFlag) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  EXPECT_EQ(display_->property(opened.window->window_id(), "_XEMBED_INFO"), (std::vector<uint32_t>{0, 1}));
}

// WM_NORMAL_HINTS's minimum size, or nothing when the window has none.
std::optional<std::pair<uint32_t, uint32_t>> minimum_size(TestDisplay& display, uint32_t window) {
  const std::vector<uint32_t> hints = display.property(window, "WM_NORMAL_HINTS");
  constexpr uint32_t minimum_size_given = 1u << 4;
  if (hints.size() != 18 || (hints[0] & minimum_size_given) == 0) return std::nullopt;
  return std::pair{hints[5], hints[6]};
}

// The window manager offers no size below the one where the window starts to crop its layout.
TEST_F(EditorWindowTest, ATopLevelWindowsSmallestSizeIsTheSmallestLayoutAtItsScale) {
  EditorWindowOptions options;
  options.smallest_layout = {900, 580};
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const uint32_t window = opened.window->window_id();
  EXPECT_TRUE(eventually([&] { return minimum_size(*display_, window) == std::pair<uint32_t, uint32_t>{900, 580}; }));
  struct Step {
    float scale;
    std::pair<uint32_t, uint32_t> minimum;
  };
  // At 1.66 (in float) the smallest layout is 1493.99997 x 962.8 device pixels: rounded, as the
  // frame is, to the nearest.
  for (const Step& step : {Step{1.5f, {1350, 870}}, Step{1.66f, {1494, 963}}, Step{1.0f, {900, 580}}}) {
    SCOPED_TRACE(testing::Message() << "scale " << step.scale);
    opened.window->set_scale(step.scale);
    EXPECT_TRUE(eventually([&] { return minimum_size(*display_, window) == step.minimum; }));
  }
}

// A host names and sizes its own window: the editor's child inside it carries nothing a window
// manager reads, even with names and a smallest layout given, and even after a new scale.
TEST_F(EditorWindowTest, AChildCarriesNoneOfATopLevelWindowsProperties) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  EditorWindowOptions options = child_of(parent, {100, 80});
  options.smallest_layout = {120, 100};
  options.names = {.title = "child", .program = "child-program", .product = "Child"};
  std::string reason;
  OpenedWindow opened = open_window(options, reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  const uint32_t child = opened.window->window_id();
  const char* const top_level_properties[] = {"WM_NAME",         "_NET_WM_NAME", "WM_CLASS",         "WM_PROTOCOLS",
                                               "WM_NORMAL_HINTS", "_NET_WM_PID",  "WM_CLIENT_MACHINE"};
  const auto expect_none = [&] {
    for (const char* name : top_level_properties) {
      SCOPED_TRACE(name);
      EXPECT_EQ(display_->property_bytes(child, name), "");
    }
  };
  // The window is mapped after its properties are written, on the same connection.
  ASSERT_TRUE(display_->wait_viewable(child));
  ASSERT_EQ(display_->property(child, "_XEMBED_INFO").size(), 2u);
  expect_none();
  opened.window->set_scale(1.5f);
  // The program may not be built yet: it has seen no scale until then.
  ASSERT_TRUE(eventually([&] {
    const RecordingProgram::Seen seen = opened.program->seen();
    return !seen.scales.empty() && seen.scales.back() == 1.5f;
  }));
  // The window follows this resize only after it took the scale: once the server has it, it has
  // anything the scale made the window ask for.
  display_->resize(parent, 150, 120);
  ASSERT_TRUE(eventually([&] { return display_->size_of(child) == std::pair<uint32_t, uint32_t>{150, 120}; }));
  expect_none();
}

TEST_F(EditorWindowTest, AGrabTakenAwayDuringADragReleasesTheHeldButton) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  ASSERT_TRUE(display_->wait_viewable(opened.window->window_id()));
  ASSERT_NO_FATAL_FAILURE(press_inside(opened));
  display_->send_grab_leave(opened.window->window_id());
  EXPECT_TRUE(eventually([&] { return opened.program->count<toolkit::MouseReleased>() == 1; }));
  // The real release that follows is not a second one.
  ASSERT_TRUE(xdotool({"mouseup", "1", "mousemove", "50", "50"}));
  ASSERT_TRUE(eventually([&] {
    const RecordingProgram::Seen seen = opened.program->seen();
    return std::holds_alternative<toolkit::MouseMoved>(seen.events.back()) &&
           std::get<toolkit::MouseMoved>(seen.events.back()).position == toolkit::Point{50, 50};
  }));
  EXPECT_EQ(opened.program->count<toolkit::MouseReleased>(), 1u);
}

TEST_F(EditorWindowTest, OpensAndClosesTwentyTimes) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  for (int round = 0; round < 20; ++round) {
    std::string reason;
    OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
    ASSERT_NE(opened.window, nullptr) << reason;
    ASSERT_TRUE(eventually([&] { return opened.window->counts().rasterised.load() >= 1; })) << "round " << round;
  }
}

TEST_F(EditorWindowTest, TheParentDestroyedBeforeTheCloseEndsTheWindowCleanly) {
  const uint32_t parent = display_->create_parent(0, 0, 100, 80);
  std::string reason;
  OpenedWindow opened = open_window(child_of(parent, {100, 80}), reason);
  ASSERT_NE(opened.window, nullptr) << reason;
  ASSERT_TRUE(display_->wait_viewable(opened.window->window_id()));
  display_->destroy(parent);
  EXPECT_TRUE(eventually([&] { return !opened.window->is_open(); }));
  opened.window.reset();
  // The server still serves others.
  EXPECT_TRUE(display_->connected());
  EXPECT_NE(display_->create_parent(0, 0, 10, 10), 0u);
}

}  // namespace
}  // namespace ambrisk_test
