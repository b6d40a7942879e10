// The organ page end to end: plugin-host gui opens the built CLAP plug-in's editor under Xvfb and the
// page's drawbars, knobs, model switch, voice tabs and octave segments reach the host as gestures.
// Positions come from a headless layout of the same view at the same size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ambrisk/widgets/knob/knob_geometry.h"
#include "ambrisk/widgets/segmented/segmented_geometry.h"
#include "ambrisk/widgets/sliders/drawbar_slider_geometry.h"
#include "ambrisk/widgets/sliders/slider_track.h"
#include "framework/params/parameter_id.h"
#include "src/editor/editor_application.h"
#include "tests/host/gui_host.h"
#include "tests/host/no_clipboard.h"
#include "tests/support/editor/editor_buttons.h"
#include "tests/support/editor/fake_host.h"
#include "tests/support/xvfb_fixture.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/input/click.h"

namespace {

using test_support::GestureStep;
using test_support::gesture_steps;
using test_support::GuiHost;
using test_support::NoClipboard;
using test_support::xdotool;
using toolkit::Description;
using toolkit::Point;

// The tree of a headless editor of the window's size, showing the organ page of `model`.
Description headless_tree(int model) {
  // The application is given the addresses of the host and the clock, so both are declared before
  // the runtime: locals end in reverse order, and neither may end while the runtime still holds
  // its address.
  test_support::FakeHost host;
  toolkit::FakeClock clock;
  vornikel::EditorHandles handles{std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                  std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                  std::make_shared<vornikel::MeterArray>(64)};
  // Set before the runtime is made, so that the tree has this model's controls: the drawbar is
  // looked up with 0, the Oboe tab with 1.
  handles.params->model.set_plain(static_cast<float>(model));
  toolkit::HeadlessRuntime<vornikel::VornikelGui, vornikel::EditorMessage> runtime(
      vornikel::editor_application(handles, {&host, &clock, std::make_shared<NoClipboard>(), nullptr}),
      {900.0f, 580.0f});
  return runtime.describe();
}

// The first node of `kind` whose first text equals `label`, its other texts ignored. A miss
// records a failure without ending the test and gives a default rectangle, so the caller still
// runs on.
toolkit::Rect control_bounds(int model, std::string_view kind, std::string_view label) {
  const Description tree = headless_tree(model);
  for (const Description* node : tree.find_kind(kind)) {
    if (!node->facts.texts.empty() && node->facts.texts.front() == label) return node->facts.bounds;
  }
  ADD_FAILURE() << "no " << kind << " " << label;
  return {};
}

// The button is found by the message it sends, so its label may change freely. It must be on the
// page of model 0.
toolkit::Rect push_button_bounds(const vornikel::EditorMessage& message) {
  const Description tree = headless_tree(0);
  const Description* button = test_support::button_sending(tree, message);
  if (button == nullptr) {
    ADD_FAILURE() << "no button for the message";
    return {};
  }
  return button->facts.bounds;
}

// xdotool is given whole pixels, a half rounded away from zero: 12.5 becomes "13". The drawbar
// test rounds its expected pointer in the same way.
std::string text_of(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// One xdotool command, with coordinates relative to the window. The callers join several such
// commands into one argument list, which xdotool runs in order.
std::vector<std::string> move_to(const std::string& window, Point target) {
  return {"mousemove", "--window", window, text_of(target.x), text_of(target.y)};
}

// A press at `from`, a drag in steps to `to`, and the release there.
std::vector<std::string> drag(const std::string& window, Point from, Point to) {
  // The pointer starts 30 pixels below, so that it moves onto the control before the button goes
  // down.
  std::vector<std::string> steps = move_to(window, {from.x, from.y + 30.0f});
  for (const std::string& step : move_to(window, from)) steps.push_back(step);
  steps.insert(steps.end(), {"mousedown", "1"});
  // Six equal steps, the last with t = 1, so the drag ends exactly at `to`. From a whole pixel, a
  // drag of 40 pixels up passes 7, 13, 20, 27 and 33 before it reaches 40.
  for (int i = 1; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    for (const std::string& step : move_to(window, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})) {
      steps.push_back(step);
    }
  }
  steps.insert(steps.end(), {"mouseup", "1"});
  return steps;
}

// `count` clicks at `target`, reached from below so the pointer enters the control first.
std::vector<std::string> clicks_at(const std::string& window, Point target, int count) {
  std::vector<std::string> steps = move_to(window, {target.x, target.y + 40.0f});
  for (const std::string& step : move_to(window, target)) steps.push_back(step);
  steps.insert(steps.end(), {"click", "--repeat", std::to_string(count), "--delay", "80", "1"});
  return steps;
}

// Every kind is followed by a blank, the last one too, so the expected texts end in a blank as
// well.
std::string kinds(const std::vector<GestureStep>& steps) {
  std::string all;
  for (const GestureStep& step : steps) all += step.kind + " ";
  return all;
}

// Waits for `ends` more gesture ends than were logged before.
void wait_for_ends(GuiHost& host, size_t ends) {
  // The goal is fixed once, before the loop. An empty answer from the wait fails the test but
  // leaves only this function, so the caller goes on to its own checks.
  const size_t want = host.count("gesture end ") + ends;
  while (host.count("gesture end ") < want) ASSERT_FALSE(host.wait_for("gesture end ").empty()) << host.joined();
}

class OrganPageGui : public ::testing::Test {
 protected:
  // googletest makes a new fixture for each test, so each has an X server of its own. Where that
  // server does not run, the skip here keeps the test's body from starting.
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }
  test_support::XvfbServer server_{"1920x1200x24"};
};

TEST_F(OrganPageGui, DraggingTheFluteDrawbarToMidTrackSendsItsValuesInOneGesture) {
  const toolkit::Rect bounds = control_bounds(0, "DrawbarSlider", "~");
  const ambrisk::DrawbarGeometry geometry = ambrisk::drawbar_geometry(bounds);
  vornikel::VornikelParams fresh;
  // The press must land on the cap, whose height follows the value, so it is worked out from the
  // default. Index 4 counts from zero: it is the drawbar whose id is slider_5.
  const float start = fresh.sliders[4].slider.normalized();
  const Point cap{geometry.center_x, ambrisk::drawbar_cap_y(geometry, start)};
  const Point middle{geometry.center_x, geometry.top + geometry.length / 2.0f};

  GuiHost host(VORNIKEL_CLAP_FILE);
  const std::string window = host.open();
  ASSERT_TRUE(xdotool(drag(window, cap, middle)));
  wait_for_ends(host, 1);

  const std::vector<GestureStep> steps = gesture_steps(host);
  const uint32_t id = framework::numeric_parameter_id("slider_5");
  // A begin, at least one value and an end. The number of values is left open, since it depends on
  // how the pointer's moves arrive.
  ASSERT_GE(steps.size(), 3u) << host.joined();
  EXPECT_EQ(steps.front().kind, "begin");
  EXPECT_EQ(steps.back().kind, "end");
  for (const GestureStep& step : steps) EXPECT_EQ(step.id, id) << kinds(steps);
  for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i].kind, "value") << kinds(steps);
  // The value under the pixel where the pointer really stopped, scaled from 0..1 to the drawbar's
  // 0..8. The last value, just before the end, may differ by one pixel: on a track of 160 pixels
  // that is 8 / 160 = 0.05.
  const float pointer =
      ambrisk::track_pointer_value(ambrisk::drawbar_track(geometry), {std::round(middle.x), std::round(middle.y)}) *
      8.0f;
  EXPECT_NEAR(steps[steps.size() - 2].value, pointer, 8.0 / geometry.length) << "one pixel's worth";
}

TEST_F(OrganPageGui, ADoubleClickOnGainResetsItOnlyWhenItIsAwayFromItsDefault) {
  const toolkit::Rect bounds = control_bounds(0, "Knob", "Gain");
  const Point face = ambrisk::knob_geometry(bounds, 36.0f).center;
  const uint32_t id = framework::numeric_parameter_id("gain");
  vornikel::VornikelParams fresh;

  GuiHost host(VORNIKEL_CLAP_FILE);
  const std::string window = host.open();
  ASSERT_TRUE(xdotool(clicks_at(window, face, 2)));
  wait_for_ends(host, 2);
  std::vector<GestureStep> steps = gesture_steps(host);
  // Each click is a gesture of its own. With the gain at its default neither has a value to send,
  // so both are empty.
  EXPECT_EQ(kinds(steps), "begin end begin end ") << host.joined();

  // The drag's press lands beyond a click series' reach of the face's centre: on a slow machine the
  // window thread may take it and the next click within the series' time, making that click a double.
  const Point grab{face.x + toolkit::Click::series_distance + 2.0f, face.y};  // still inside the face, off the ring
  ASSERT_TRUE(xdotool(drag(window, grab, {grab.x, grab.y - 40.0f})));
  wait_for_ends(host, 1);
  // The log keeps the earlier gestures, so their number is taken here to cut out what the second
  // double click adds.
  const size_t before = gesture_steps(host).size();
  ASSERT_TRUE(xdotool(clicks_at(window, face, 2)));
  wait_for_ends(host, 2);
  steps = gesture_steps(host);
  const std::vector<GestureStep> reset(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end());
  // The first click leaves the value alone, the second sends the default. The exact match must
  // hold before `reset[3]`, the only value, is read below.
  ASSERT_EQ(kinds(reset), "begin end begin value end ") << host.joined();
  for (const GestureStep& step : steps) EXPECT_EQ(step.id, id);
  EXPECT_NEAR(reset[3].value, fresh.gain.default_plain(), 1e-6);
}

TEST_F(OrganPageGui, CompactSetsTheModelInOneGestureAndThenAVoiceTabFlips) {
  const Point compact = push_button_bounds(vornikel::SetModel{1}).center();
  // The tab is on the page shown after the switch, so its place comes from a layout of model 1,
  // while the Compact button's comes from model 0.
  const Point oboe = control_bounds(1, "ToggleSwitch", "Oboe 8'").center();
  vornikel::VornikelParams fresh;
  const bool oboe_before = fresh.tabs[2].tab.value();

  GuiHost host(VORNIKEL_CLAP_FILE);
  const std::string window = host.open();
  ASSERT_TRUE(xdotool(clicks_at(window, compact, 1)));
  // The click on the tab must wait for this end: until the model has changed, the page with the
  // tab is not there.
  wait_for_ends(host, 1);
  ASSERT_TRUE(xdotool(clicks_at(window, oboe, 1)));
  wait_for_ends(host, 1);

  const std::vector<GestureStep> steps = gesture_steps(host);
  ASSERT_EQ(kinds(steps), "begin value end begin value end ") << host.joined();
  EXPECT_EQ(steps[0].id, framework::numeric_parameter_id("model"));
  EXPECT_EQ(steps[1].value, 1.0);
  EXPECT_EQ(steps[3].id, framework::numeric_parameter_id("tab_3"));
  EXPECT_EQ(steps[4].value, oboe_before ? 0.0 : 1.0);
}

TEST_F(OrganPageGui, ThePlusOneSegmentSetsTheOctaveToOne) {
  // The temporary tree lives to the end of this statement, long enough for the bounds to be copied
  // out of it.
  const toolkit::Rect row = headless_tree(0).find_kind("SegmentedControl").front()->facts.bounds;
  // Five segments stand for the octaves -2 to 2, counted from zero: segment 3 is -2 + 3 = 1.
  const Point plus_one = ambrisk::segment_rect(row, 5, 3).center();

  GuiHost host(VORNIKEL_CLAP_FILE);
  const std::string window = host.open();
  ASSERT_TRUE(xdotool(clicks_at(window, plus_one, 1)));
  wait_for_ends(host, 1);
  const std::vector<GestureStep> steps = gesture_steps(host);
  ASSERT_EQ(kinds(steps), "begin value end ") << host.joined();
  EXPECT_EQ(steps[1].id, framework::numeric_parameter_id("octave"));
  // The host sees the plain value. As a fraction of the range -2..2 it would be 0.75.
  EXPECT_EQ(steps[1].value, 1.0);
}

}  // namespace
