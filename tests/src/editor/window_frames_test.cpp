// The editor's frames as its window draws them: the real runtime, text engine and cairo canvas, each
// frame rasterised only where it differs from the one on screen. Whatever the user, the host and the
// audio side do, the kept pixels equal, byte for byte, the frame rasterised in full; a tick that only
// moves the scope, or a hover over one knob, draws only the tiles beneath it; and every call the
// editor makes paints only inside the extent it is compared by.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ambrisk/fx_rack/fx_effects.h"
#include "ambrisk/shell/cairo_frame_canvas.h"
#include "ambrisk/shell/frame_keeper.h"
#include "src/editor/editor_application.h"
#include "src/editor/editor_settings.h"
#include "tests/src/editor/editor_fixture.h"
#include "tests/toolkit/support/spilled_pixels.h"
#include "toolkit/headless/description.h"
#include "toolkit/runtime/runtime.h"

namespace vornikel_test {
namespace {

using toolkit::DeviceRect;
using toolkit::Point;
using toolkit::TileSet;
using vornikel::EditorMessage;
using vornikel::VornikelGui;

// Where the editor opens: the organ page of one model, or the FX page with one effect selected.
struct Page {
  std::string name;
  bool compact = false;
  std::optional<uint8_t> effect;
};

std::vector<Page> pages() {
  std::vector<Page> all{{"Continental", false, std::nullopt}, {"Compact", true, std::nullopt}};
  for (uint8_t effect = 0; effect < 8; ++effect) all.push_back({std::string(ambrisk::effect_name(effect)), false, effect});
  return all;
}

void push_tone(drevolt::OscBuffer& scope, float frequency_hz, float level) {
  for (int i = 0; i < 1024; ++i) scope.push(level * std::sin(frequency_hz * 2.0f * 3.14159265f * float(i) / 48000.0f));
}

// The editor in a window of its own making: the shell's frame keeper and canvas over memory that
// keeps its pixels, as the window loop drives them.
class EditorWindowFrames {
 public:
  EditorWindowFrames(const Page& page, toolkit::Size size, float scale)
      : canvas_(vornikel::editor_settings()), keeper_(canvas_), size_(size), scale_(scale) {
    fixture_.params().model.set_normalized(page.compact ? 1.0f : 0.0f);
    push_tone(*fixture_.handles.scope, 220.0f, 0.6f);
    toolkit::Application<VornikelGui, EditorMessage> app =
        vornikel::editor_application(fixture_.handles, fixture_.services());
    app.create = [create = app.create, effect = page.effect] {
      auto created = create();
      if (effect) {
        created.first.update(vornikel::SelectPage{vornikel::kFxPage});
        created.first.update(ambrisk::FxRackMessage(ambrisk::rack_message::Select{*effect}));
      }
      return created;
    };
    runtime_ = std::make_unique<toolkit::Runtime<VornikelGui, EditorMessage>>(std::move(app), canvas_.text_measure(),
                                                                             fixture_.clock, size);
    runtime_->resize(size, scale);
  }

  // The next frame, when the editor wants one, drawn as the window loop draws it; the tiles drawn.
  TileSet frame() {
    const auto width = std::uint32_t(std::lround(size_.width * scale_));
    const auto height = std::uint32_t(std::lround(size_.height * scale_));
    if (!runtime_->wants_frame()) return TileSet(int(width), int(height));
    const bool kept = pixels_.size() == std::size_t(width) * height * 4;
    pixels_.resize(std::size_t(width) * height * 4);
    return keeper_.draw(*runtime_, pixels_.data(), kept, scale_, width, height);
  }
  // The kept pixels that differ from the frame on screen rasterised in full.
  uint64_t stale_pixels() { return keeper_.differing_pixels(pixels_.data()); }

  void send(toolkit::Event event) { runtime_->dispatch(std::span<const toolkit::Event>(&event, 1)); }
  void tick() { send(toolkit::ChangeTick{}); }
  void resize(toolkit::Size size, float scale) {
    size_ = size;
    scale_ = scale;
    runtime_->resize(size, scale);
  }
  toolkit::Description describe() {
    toolkit::DescribeOperation operation;
    runtime_->run_operation(operation);
    return operation.result();
  }
  // Centres of what the frame on screen draws at control size: knobs and curves (geometry), sliders,
  // tabs, buttons and toggles (quads).
  std::vector<Point> control_points() const {
    std::vector<Point> points;
    for (const toolkit::RecordingPainter::Call& call : keeper_.on_screen()->calls) {
      if (const auto* geometry = std::get_if<toolkit::RecordingPainter::GeometryCall>(&call)) {
        const toolkit::Size s = geometry->geometry.size;
        points.push_back({geometry->origin.x + s.width / 2, geometry->origin.y + s.height / 2});
      }
      if (const auto* quad = std::get_if<toolkit::RecordingPainter::QuadCall>(&call)) {
        const toolkit::Rect& b = quad->quad.bounds;
        if (b.width >= 8 && b.width <= 160 && b.height >= 8 && b.height <= 160) points.push_back(b.center());
      }
    }
    return points;
  }

  EditorFixture& fixture() { return fixture_; }
  const ambrisk::FrameKeeper& keeper() const { return keeper_; }
  ambrisk::CairoFrameCanvas& canvas() { return canvas_; }
  float scale() const { return scale_; }
  toolkit::Size size() const { return size_; }

 private:
  EditorFixture fixture_;
  ambrisk::CairoFrameCanvas canvas_;
  ambrisk::FrameKeeper keeper_;
  std::unique_ptr<toolkit::Runtime<VornikelGui, EditorMessage>> runtime_;
  toolkit::Size size_;
  float scale_;
  std::vector<uint8_t> pixels_;
};

bool toggles_browser(const EditorMessage& message) {
  const auto* browser = std::get_if<drevolt::PresetBrowserMessage>(&message);
  return browser != nullptr && std::holds_alternative<drevolt::browser_message::ToggleOpen>(*browser);
}

// Random steps of what a user, the host and the audio side do, each event followed by a frame whose
// kept pixels are held against the full frame.
class RandomSession {
 public:
  RandomSession(EditorWindowFrames& window, uint32_t seed) : window_(window), random_(seed) {}

  void step() {
    const int roll = int(random_() % 100);
    if (roll < 22) return scope_tick();
    if (roll < 30) return toggle_note();
    if (roll < 38) return host_change();
    if (roll < 55) return move(random_point());
    if (roll < 74) return drag();
    if (roll < 80) return animate();
    if (roll < 86) return click_button([](const EditorMessage& m) { return std::holds_alternative<vornikel::SelectPage>(m); });
    if (roll < 90) return click_button(toggles_browser);
    if (roll < 96) return resize();
    return rescale();
  }
  // Frames drawn so far and the kept pixels that ever differed from the full frame.
  int frames = 0;
  uint64_t stale = 0;

 private:
  void frame() {
    const TileSet drawn = window_.frame();
    if (drawn.empty()) return;
    ++frames;
    stale += window_.stale_pixels();
  }
  void send(toolkit::Event event) {
    window_.send(std::move(event));
    frame();
  }
  float uniform(float low, float high) { return low + (high - low) * float(random_() % 10001) / 10000.0f; }
  Point random_point() { return {uniform(0, window_.size().width), uniform(0, window_.size().height)}; }

  void scope_tick() {
    push_tone(*window_.fixture().handles.scope, uniform(80, 900), uniform(0, 1));
    send(toolkit::ChangeTick{});
  }
  void toggle_note() {
    vornikel::HeldNotes& held = window_.fixture().handles.note_link->held;
    const auto note = uint8_t(36 + random_() % 61);
    if (held.is_set(note)) {
      held.clear(note);
    } else {
      held.set(note);
    }
    send(toolkit::ChangeTick{});
  }
  void host_change() {
    const std::vector<framework::ParameterRow> rows = window_.fixture().params().list_parameters();
    rows[random_() % rows.size()].ref->set_normalized(uniform(0, 1));
    send(toolkit::ChangeTick{});
  }
  void move(Point p) { send(toolkit::MouseMoved{p}); }
  void drag() {
    const std::vector<Point> points = window_.control_points();
    Point p = points.empty() ? random_point() : points[random_() % points.size()];
    move(p);
    send(toolkit::MousePressed{toolkit::MouseButton::Left});
    const float dx = uniform(-40, 40);
    const float dy = uniform(-60, 60);
    for (int i = 0; i < 3; ++i) {
      p = {p.x + dx / 3, p.y + dy / 3};
      move(p);
    }
    send(toolkit::MouseReleased{toolkit::MouseButton::Left});
  }
  // The clock moves the animated views and the audio the scope: two changes far apart in one frame.
  void animate() {
    window_.fixture().clock.advance(std::chrono::milliseconds(17));
    push_tone(*window_.fixture().handles.scope, uniform(80, 900), uniform(0, 1));
    send(toolkit::ChangeTick{});
  }
  void click_button(const std::function<bool(const EditorMessage&)>& wanted) {
    const toolkit::Description tree = window_.describe();
    std::vector<const toolkit::Description*> buttons;
    for (const toolkit::Description* button : tree.find_kind("PushButton")) {
      const std::optional<EditorMessage> message = toolkit::message_of<EditorMessage>(*button);
      if (message && wanted(*message)) buttons.push_back(button);
    }
    if (buttons.empty()) return;
    move(buttons[random_() % buttons.size()]->facts.bounds.center());
    send(toolkit::MousePressed{toolkit::MouseButton::Left});
    send(toolkit::MouseReleased{toolkit::MouseButton::Left});
  }
  void resize() {
    window_.resize({std::round(uniform(700, 1100)), std::round(uniform(460, 720))}, window_.scale());
    frame();
  }
  void rescale() {
    window_.resize(window_.size(), window_.scale() == 1.0f ? 2.0f : 1.0f);
    frame();
  }

  EditorWindowFrames& window_;
  std::mt19937 random_;
};

struct FramesRun {
  Page page;
  float scale;
  uint32_t seed;
};

std::vector<FramesRun> runs() {
  std::vector<FramesRun> all;
  for (const Page& page : pages()) {
    for (float scale : {1.0f, 2.0f}) all.push_back({page, scale, 4800 + uint32_t(all.size())});
  }
  return all;
}

class WindowFramesProperty : public ::testing::TestWithParam<FramesRun> {};

TEST_P(WindowFramesProperty, TheKeptPixelsEqualTheFullFrameAfterEveryStep) {
  const FramesRun& run = GetParam();
  SCOPED_TRACE("seed " + std::to_string(run.seed));
  EditorWindowFrames window(run.page, {900, 580}, run.scale);
  window.frame();
  ASSERT_EQ(window.stale_pixels(), 0u);
  RandomSession session(window, run.seed);
  for (int step = 0; step < 24; ++step) session.step();
  EXPECT_GT(session.frames, 12);
  EXPECT_EQ(session.stale, 0u);
}

INSTANTIATE_TEST_SUITE_P(PagesAndScales, WindowFramesProperty, ::testing::ValuesIn(runs()),
                         [](const ::testing::TestParamInfo<FramesRun>& info) {
                           return info.param.page.name + "AtScale" + std::to_string(int(info.param.scale));
                         });

// The device pixels of a logical rectangle, rounded out.
DeviceRect device_bounds(const toolkit::Rect& r, float scale) {
  return {int(std::floor(r.x * scale)), int(std::floor(r.y * scale)), int(std::ceil(r.right() * scale)),
          int(std::ceil(r.bottom() * scale))};
}

// Every drawn tile meets `bounds`; at least one was drawn.
::testing::AssertionResult only_tiles_meeting(const TileSet& drawn, const DeviceRect& bounds) {
  if (drawn.empty()) return ::testing::AssertionFailure() << "no tile drawn";
  for (int row = 0; row < drawn.rows(); ++row) {
    for (int column = 0; column < drawn.columns(); ++column) {
      if (drawn.marked(column, row) && !drawn.tile(column, row).meets(bounds)) {
        return ::testing::AssertionFailure() << "tile " << column << ", " << row << " is not under it";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The knob whose face holds `point`: a cached face geometry (36 across) in a knob 12 wider and 18
// higher, with its label below.
std::optional<toolkit::Rect> knob_at(const toolkit::PlacedFrame& frame, Point point) {
  for (const toolkit::RecordingPainter::Call& call : frame.calls) {
    const auto* face = std::get_if<toolkit::RecordingPainter::GeometryCall>(&call);
    if (face == nullptr || face->geometry.cache_id == 0) continue;
    const toolkit::Rect bounds{face->origin.x, face->origin.y, face->geometry.size.width, face->geometry.size.height};
    if (bounds.contains(point)) return toolkit::Rect{bounds.x - 6, bounds.y, bounds.width + 12, bounds.height + 18};
  }
  return std::nullopt;
}

class WindowFramesAtScale : public ::testing::TestWithParam<float> {};

TEST_P(WindowFramesAtScale, ATickThatOnlyMovesTheScopeDrawsOnlyTheTilesUnderTheScope) {
  EditorWindowFrames window(pages()[0], {900, 580}, GetParam());
  window.frame();
  const toolkit::Description tree = window.describe();
  const std::vector<const toolkit::Description*> scopes = tree.find_kind("ScopeView");
  ASSERT_EQ(scopes.size(), 1u);
  const DeviceRect scope = device_bounds(scopes[0]->facts.bounds, GetParam());
  for (float frequency_hz : {330.0f, 440.0f, 97.0f}) {
    push_tone(*window.fixture().handles.scope, frequency_hz, 0.5f);
    window.tick();
    EXPECT_TRUE(only_tiles_meeting(window.frame(), scope)) << frequency_hz;
    EXPECT_EQ(window.stale_pixels(), 0u);
  }
}

TEST_P(WindowFramesAtScale, AHoverOverOneKnobDrawsOnlyTheTilesUnderThatKnob) {
  EditorWindowFrames window(pages()[0], {900, 580}, GetParam());
  window.send(toolkit::MouseMoved{{450, 300}});
  window.frame();
  // The output section's Gain knob.
  const Point gain{600, 443};
  const std::optional<toolkit::Rect> knob = knob_at(*window.keeper().on_screen(), gain);
  ASSERT_TRUE(knob.has_value());
  window.send(toolkit::MouseMoved{gain});
  EXPECT_TRUE(only_tiles_meeting(window.frame(), device_bounds(*knob, GetParam())));
  EXPECT_EQ(window.stale_pixels(), 0u);
  window.send(toolkit::MouseMoved{{450, 300}});
  EXPECT_TRUE(only_tiles_meeting(window.frame(), device_bounds(*knob, GetParam()))) << "and back";
}

TEST_P(WindowFramesAtScale, EveryCallOfEveryPagePaintsOnlyInsideItsExtent) {
  for (const Page& page : pages()) {
    SCOPED_TRACE(page.name);
    EditorWindowFrames window(page, {900, 580}, GetParam());
    window.frame();
    // The window's own text engine, so the faces and shaped lines are the ones it draws with.
    const auto& text = dynamic_cast<const toolkit::TextEngine&>(window.canvas().text_measure());
    const toolkit::CairoExtents extents(text);
    toolkit::CanvasCaches caches;
    int spilled = 0;
    for (const toolkit::RecordingPainter::Call& call : window.keeper().on_screen()->calls) {
      const DeviceRect extent = toolkit::call_extent(call, extents, GetParam());
      if (!extent.empty()) spilled += toolkit::test::spilled_pixels(call, extent, GetParam(), text, caches);
    }
    EXPECT_EQ(spilled, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowFramesAtScale, ::testing::Values(1.0f, 2.0f));

}  // namespace
}  // namespace vornikel_test
