// The effects page end to end: plugin-host gui opens the built plug-in's editor under Xvfb through the
// CLAP gui extension, and what the user does on the FX rack and the selected effect's panel reaches
// the host as gestures. Positions come from a layout of the same view at the same size, measured with
// the editor's own text engine.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ambrisk/widgets/curves/point_hits.h"
#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/eq_curve/eq_curve.h"
#include "ambrisk/widgets/toggles/toggle_geometry.h"
#include "framework/params/parameter_id.h"
#include "src/editor/editor_application.h"
#include "src/editor/editor_settings.h"
#include "tests/host/gui_host.h"
#include "tests/host/no_clipboard.h"
#include "tests/support/editor/fake_host.h"
#include "tests/support/temp_file.h"
#include "tests/support/xvfb_fixture.h"
#include "toolkit/headless/description.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/text/text_engine.h"

namespace {

using ambrisk::FxRackMessage;
using test_support::GestureStep;
using test_support::gesture_steps;
using test_support::GuiHost;
using test_support::NoClipboard;
using test_support::xdotool;
using toolkit::Description;
using toolkit::Point;
using toolkit::Rect;
using vornikel::EditorMessage;
using vornikel::VornikelGui;

// The editor laid out at the window's size over a fresh instrument, with the messages of `setup`
// applied first, as the user's clicks will have applied them in the real window.
class LayoutProbe {
 public:
  explicit LayoutProbe(std::function<void(VornikelGui&)> setup)
      : runtime_(application(std::move(setup)), text_, clock_, {900.0f, 580.0f}) {}

  Description describe() {
    toolkit::DescribeOperation operation;
    runtime_.run_operation(operation);
    runtime_.run_popup_operation(operation);
    return operation.result();
  }
  void click(Point p) {
    const std::vector<toolkit::Event> events{toolkit::MouseMoved{p}, toolkit::MousePressed{}, toolkit::MouseReleased{}};
    runtime_.dispatch(events);
  }
  vornikel::VornikelParams& params() { return *handles_.params; }

 private:
  toolkit::Application<VornikelGui, EditorMessage> application(std::function<void(VornikelGui&)> setup) {
    auto app = vornikel::editor_application(handles_, {&host_, &clock_, std::make_shared<NoClipboard>(), nullptr});
    app.create = [create = app.create, setup = std::move(setup)] {
      auto created = create();
      setup(created.first);
      return created;
    };
    return app;
  }

  vornikel::EditorHandles handles_{std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                   std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                   std::make_shared<vornikel::MeterArray>(64)};
  test_support::FakeHost host_;
  toolkit::FakeClock clock_;
  toolkit::TextEngine text_{vornikel::editor_settings()};
  toolkit::Runtime<VornikelGui, EditorMessage> runtime_;
};

void nothing(VornikelGui&) {}

constexpr uint32_t kFxPageBackground = 0x08090A;

// The effects page with `effect` selected.
std::function<void(VornikelGui&)> effect_selected(std::uint8_t effect) {
  return [effect](VornikelGui& gui) {
    gui.update(vornikel::SelectPage{1});
    gui.update(FxRackMessage(ambrisk::rack_message::Select{effect}));
  };
}

bool carries(const Description& node, const EditorMessage& message) {
  for (const std::any& attached : node.facts.messages) {
    const auto* value = std::any_cast<EditorMessage>(&attached);
    if (value != nullptr && *value == message) return true;
  }
  return false;
}

Rect bounds_with(const Description& tree, std::string_view kind, const EditorMessage& message) {
  for (const Description* node : tree.find_kind(kind)) {
    if (carries(*node, message)) return node->facts.bounds;
  }
  ADD_FAILURE() << "no " << kind << " for the message";
  return {};
}

Rect text_bounds(const Description& tree, std::string_view text) {
  const Description* node = tree.find_text(text);
  EXPECT_NE(node, nullptr) << text;
  return node != nullptr ? node->facts.bounds : Rect{};
}

Rect row(const Description& tree, std::uint64_t position) {
  return bounds_with(tree, "PointerArea", FxRackMessage(ambrisk::rack_message::HoverSlot{position}));
}

// A point on a row away from its grip, toggle and knob: a press there selects the effect.
Point row_body(const Description& tree, std::uint64_t position) {
  const Rect box = row(tree, position);
  return {box.x + box.width * 0.45f, box.center().y};
}

std::vector<std::string> pointer_path(const std::string& window, Point from, Point to, int steps) {
  std::vector<std::string> path;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    path.insert(path.end(), {"mousemove", "--window", window,
                             std::to_string(static_cast<int>(std::lround(from.x + (to.x - from.x) * t))),
                             std::to_string(static_cast<int>(std::lround(from.y + (to.y - from.y) * t)))});
  }
  return path;
}

// A click at `target`, reached in a few steps from below so the pointer enters what lies there.
bool click(const std::string& window, Point target) {
  std::vector<std::string> steps = pointer_path(window, {target.x, target.y + 24.0f}, target, 4);
  steps.insert(steps.end(), {"click", "1"});
  return xdotool(steps);
}

// Press at `from`, move in steps to `to`, release there.
bool drag(const std::string& window, Point from, Point to, int steps) {
  std::vector<std::string> path = pointer_path(window, {from.x, from.y + 12.0f}, from, 3);
  path.insert(path.end(), {"mousedown", "1"});
  const std::vector<std::string> moves = pointer_path(window, from, to, steps);
  path.insert(path.end(), moves.begin(), moves.end());
  path.insert(path.end(), {"mouseup", "1"});
  return xdotool(path);
}

uint32_t id_of(vornikel::VornikelParams& params, const framework::Parameter& parameter) {
  for (const framework::ParameterRow& row : params.list_parameters()) {
    if (row.ref.operator->() == &parameter) return framework::numeric_parameter_id(row.id);
  }
  ADD_FAILURE() << "no row for " << parameter.name();
  return 0;
}

// One begin, value, end per entry of `expected` (parameter id and plain value, as the host logs it), in
// that order.
void expect_whole_gestures(const std::vector<GestureStep>& steps,
                           const std::vector<std::pair<uint32_t, double>>& expected) {
  ASSERT_EQ(steps.size(), 3 * expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[3 * i].kind, "begin");
    EXPECT_EQ(steps[3 * i].id, expected[i].first);
    EXPECT_EQ(steps[3 * i + 1].kind, "value");
    EXPECT_EQ(steps[3 * i + 1].id, expected[i].first);
    EXPECT_NEAR(steps[3 * i + 1].value, expected[i].second, 1e-5);
    EXPECT_EQ(steps[3 * i + 2].kind, "end");
    EXPECT_EQ(steps[3 * i + 2].id, expected[i].first);
  }
}

class VornikelFxPageGui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }
  // Opens the editor and switches it to the effects page; the host window's id. Returns once the page
  // is on screen: clicks sent while the window is still busy with the switch would land on the old page.
  std::string open_effects_page() {
    host_.emplace(VORNIKEL_CLAP_FILE);
    window_ = host_->open();
    const Description organ = LayoutProbe(nothing).describe();
    EXPECT_TRUE(click(window_, bounds_with(organ, "PushButton", vornikel::SelectPage{1}).center()));
    const Rect reverb = row(LayoutProbe(effect_selected(5)).describe(), 7);
    EXPECT_TRUE(wait_for_pixel(row_top(reverb), [](uint32_t pixel) { return pixel != kFxPageBackground; }));
    return window_;
  }
  // Clicks the body of the row at `position` and waits until it shows the selected look.
  void select_row(std::uint64_t position) {
    const Rect box = row(LayoutProbe(effect_selected(5)).describe(), position);
    const std::optional<uint32_t> before = pixel_at(row_top(box));
    ASSERT_TRUE(click(window_, row_body(LayoutProbe(effect_selected(5)).describe(), position)));
    EXPECT_TRUE(wait_for_pixel(row_top(box), [before](uint32_t pixel) { return pixel != before; }));
  }
  static Point row_top(const Rect& box) { return {box.x + box.width * 0.6f, box.y + 3.0f}; }
  std::optional<uint32_t> pixel_at(Point p) {
    const std::string path = test_support::temp_file("fx-page.png");
    host_->send("png " + path);
    if (host_->wait_for("png ").empty()) return std::nullopt;
    return test_support::pixel_of(path, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Takes pictures until the pixel at `p` passes `drawn`; false when it never did.
  bool wait_for_pixel(Point p, const std::function<bool(uint32_t)>& drawn) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::optional<uint32_t> pixel = pixel_at(p);
      if (pixel && drawn(*pixel)) return true;
    }
    return false;
  }
  // Waits for `count` gesture ends in all; false when they did not come in time.
  bool wait_for_ends(std::size_t count) {
    while (host_->count("gesture end ") < count) {
      if (host_->wait_for("gesture end ").empty()) return false;
    }
    return true;
  }

  test_support::XvfbServer server_{"1920x1200x24"};
  std::optional<GuiHost> host_;
  std::string window_;
  vornikel::VornikelParams ids_;
};

TEST_F(VornikelFxPageGui, DraggingDistortionOntoFlangerSetsTheEightOrderSlots) {
  const std::string window = open_effects_page();
  const Description page = LayoutProbe(effect_selected(5)).describe();
  const Point grip = bounds_with(page, "PointerArea", FxRackMessage(ambrisk::rack_message::StartDrag{1})).center();
  const Point flanger = row_body(page, 4);
  ASSERT_TRUE(drag(window, grip, {grip.x + 20.0f, flanger.y}, 16));
  ASSERT_TRUE(wait_for_ends(8)) << host_->joined();

  std::vector<std::pair<uint32_t, double>> expected;
  const int slots[] = {1, 7, 3, 4, 2, 5, 8, 6};
  for (std::size_t n = 0; n < 8; ++n) {
    framework::IntParameter& kind = ids_.fx.fx_order[n].kind;
    expected.emplace_back(id_of(ids_, kind), slots[n]);
  }
  expect_whole_gestures(gesture_steps(*host_), expected);
}

TEST_F(VornikelFxPageGui, ReleasingADragOutsideTheWindowDropsNothingAndEndsTheDrag) {
  const std::string window = open_effects_page();
  const Description page = LayoutProbe(effect_selected(5)).describe();
  const Point grip = bounds_with(page, "PointerArea", FxRackMessage(ambrisk::rack_message::StartDrag{1})).center();
  ASSERT_TRUE(drag(window, grip, {960.0f, 300.0f}, 16));
  // Were the drag still running, a click on the Flanger row would drop Distortion there.
  ASSERT_TRUE(click(window, row_body(page, 4)));
  // The power toggle of Delay (position 5) then makes the one gesture that shows everything before it
  // was handled.
  const Point delay_grip =
      bounds_with(page, "PointerArea", FxRackMessage(ambrisk::rack_message::StartDrag{4})).center();
  const Rect delay_grip_box = bounds_with(page, "PointerArea", FxRackMessage(ambrisk::rack_message::StartDrag{4}));
  const float toggle_x =
      delay_grip_box.x + delay_grip_box.width + 6.0f + ambrisk::power_toggle_size(false).width * 0.5f;
  ASSERT_TRUE(click(window, {toggle_x, delay_grip.y}));
  ASSERT_TRUE(wait_for_ends(1)) << host_->joined();
  const std::vector<GestureStep> steps = gesture_steps(*host_);
  ASSERT_FALSE(steps.empty());
  for (const GestureStep& step : steps) EXPECT_EQ(step.id, id_of(ids_, ids_.fx.delay.on)) << host_->joined();
}

TEST_F(VornikelFxPageGui, AClickOnARowsPowerToggleFlipsItsEffect) {
  const std::string window = open_effects_page();
  const Description page = LayoutProbe(effect_selected(5)).describe();
  const Rect grip = bounds_with(page, "PointerArea", FxRackMessage(ambrisk::rack_message::StartDrag{2}));
  const Point toggle{grip.x + grip.width + 6.0f + ambrisk::power_toggle_size(false).width * 0.5f, grip.center().y};
  ASSERT_TRUE(click(window, toggle));
  ASSERT_TRUE(wait_for_ends(1)) << host_->joined();
  framework::BoolParameter& on = ids_.fx.chorus.on;
  expect_whole_gestures(gesture_steps(*host_), {{id_of(ids_, on), on.value() ? 0.0 : 1.0}});
}

TEST_F(VornikelFxPageGui, PickingPlateFromTheReverbModelListSetsTheTypeInOneGesture) {
  const std::string window = open_effects_page();
  LayoutProbe probe(effect_selected(5));
  const Description page = probe.describe();
  const std::vector<const Description*> lists = page.find_kind("ChoiceList");
  const Description* model = nullptr;
  for (const Description* list : lists) {
    if (!list->facts.texts.empty() && list->facts.texts[0] == "Room") model = list;
  }
  ASSERT_NE(model, nullptr) << page.to_text();
  ASSERT_TRUE(click(window, model->facts.bounds.center()));
  probe.click(model->facts.bounds.center());
  const Point plate = text_bounds(probe.describe(), "Plate").center();
  ASSERT_TRUE(click(window, plate));
  ASSERT_TRUE(wait_for_ends(1)) << host_->joined();

  framework::EnumParameter& type = ids_.fx.reverb.type;
  float plate_value = -1.0f;
  for (uint32_t i = 0; i <= type.step_count(); ++i) {
    if (type.value_text(static_cast<float>(i)) == "Plate") plate_value = static_cast<float>(i);
  }
  ASSERT_GE(plate_value, 0.0f);
  expect_whole_gestures(gesture_steps(*host_), {{id_of(ids_, type), plate_value}});
}

// The EQ panel's curve: the one frame that fills its box with nothing described inside it.
Rect eq_curve_bounds(const Description& tree) {
  for (const Description* frame : tree.find_kind("BoxFrame")) {
    const auto& rules = frame->facts.rules;
    if (frame->children.empty() && rules && rules->width.fills() && rules->height.fills() &&
        frame->facts.bounds.y < 400.0f && frame->facts.bounds.x > 240.0f) {
      return frame->facts.bounds;
    }
  }
  ADD_FAILURE() << "no EQ curve";
  return {};
}

TEST_F(VornikelFxPageGui, DraggingTheEqMidHandleMovesMidFrequencyAndGainInOneGestureEach) {
  const std::string window = open_effects_page();
  select_row(2);
  const Description page = LayoutProbe(effect_selected(6)).describe();
  const Rect plot = ambrisk::response_plot_area(eq_curve_bounds(page));
  const Point mid = ambrisk::eq_handle_position({&ids_.fx.eq.mfreq, &ids_.fx.eq.mgain}, plot);
  ASSERT_TRUE(drag(window, mid, {mid.x + 40.0f, mid.y - 30.0f}, 8));
  ASSERT_TRUE(wait_for_ends(2)) << host_->joined();

  const uint32_t frequency = id_of(ids_, ids_.fx.eq.mfreq);
  const uint32_t gain = id_of(ids_, ids_.fx.eq.mgain);
  int begins[2] = {0, 0};
  int ends[2] = {0, 0};
  double last[2] = {-1.0, -1.0};
  for (const GestureStep& step : gesture_steps(*host_)) {
    ASSERT_TRUE(step.id == frequency || step.id == gain) << host_->joined();
    const int which = step.id == frequency ? 0 : 1;
    begins[which] += step.kind == "begin";
    ends[which] += step.kind == "end";
    if (step.kind == "value") last[which] = step.value;
  }
  EXPECT_EQ(begins[0], 1);
  EXPECT_EQ(ends[0], 1);
  EXPECT_EQ(begins[1], 1);
  EXPECT_EQ(ends[1], 1);
  EXPECT_GT(last[0], ids_.fx.eq.mfreq.plain());
  EXPECT_GT(last[1], ids_.fx.eq.mgain.plain());
}

TEST_F(VornikelFxPageGui, WithChorusSelectedSyncSetsAQuarterNote) {
  const std::string window = open_effects_page();
  select_row(3);
  const Description page = LayoutProbe(effect_selected(2)).describe();
  ASSERT_TRUE(click(window, text_bounds(page, "Sync").center()));
  ASSERT_TRUE(wait_for_ends(1)) << host_->joined();
  framework::EnumParameter& sync = ids_.fx.chorus.sync;
  const float quarter = 5.0f;
  ASSERT_EQ(sync.value_text(quarter), "1/4");
  expect_whole_gestures(gesture_steps(*host_), {{id_of(ids_, sync), quarter}});
}

}  // namespace
