/*
 * Tests a view of a rotary speaker seen from above, with two microphones placed symmetrically
 * about a horizontal axis. The first tests check the geometry both ways: a distance and spread
 * give a scene and microphone positions, and a pointer position gives back a distance and spread.
 * The scripted tests then drag the microphones through a driver, rebuilding the view so that it
 * picks up the changed parameters. The scene's scale depends on the placement, so it is frozen
 * during a drag to keep the pointer mapping steady.
 */
#include "ambrisk/widgets/rotary/rotary_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drevolt/params/fx/rotary_params.h"
#include "tests/ambrisk/widgets/control_driver.h"

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

constexpr toolkit::Color kRotaryColour{0.3f, 0.9f, 0.6f, 1.0f};
// The same place and size the driver gives the view. Its inner plot starts at (18, 28) and
// measures 464 × 224.
constexpr Rect kRotaryBounds{10.0f, 20.0f, 480.0f, 240.0f};

void expect_near(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(RotaryScene, SpreadZeroPutsBothMicrophonesOnTheAxis) {
  const RotaryScene s = rotary_scene({1.0f, 0.0f}, kRotaryBounds);
  const auto mics = rotary_microphones({1.0f, 0.0f}, s);
  // Each microphone stands half the spread off the axis. At spread 0 the angle is 0, which leaves
  // the distance times the scale k to the right of the centre.
  expect_near(mics[0], {s.cx + s.k, s.cy});
  expect_near(mics[1], {s.cx + s.k, s.cy});
}

TEST(RotaryScene, SpreadOneEightyPutsThemAboveAndBelowTheCentre) {
  const RotaryScene s = rotary_scene({1.5f, 180.0f}, kRotaryBounds);
  const auto mics = rotary_microphones({1.5f, 180.0f}, s);
  // Half of 180 degrees points straight up or down. Window y grows downwards, so microphone 0 is
  // the lower one.
  expect_near(mics[0], {s.cx, s.cy + 1.5f * s.k});
  expect_near(mics[1], {s.cx, s.cy - 1.5f * s.k});
}

TEST(RotaryScene, DistancesClampAndTheExtentKeepsItsFloor) {
  // Distances are held within 0.4..2, so values outside give the same scene as the nearest limit.
  EXPECT_EQ(rotary_scene({0.1f, 90.0f}, kRotaryBounds), rotary_scene({0.4f, 90.0f}, kRotaryBounds));
  EXPECT_EQ(rotary_scene({5.0f, 90.0f}, kRotaryBounds), rotary_scene({2.0f, 90.0f}, kRotaryBounds));
  const RotaryScene near = rotary_scene({0.4f, 0.0f}, kRotaryBounds);
  const RotaryScene s0 = rotary_scene({0.1f, 0.0f}, kRotaryBounds);
  // With spread 0 the vertical extent would be just the 0.12 margin, and the floor of 0.27 takes
  // over. Without a floor, a flat scene would be scaled up much further.
  EXPECT_FLOAT_EQ(near.vy, 0.27f);
  // The raw distance is passed here too, so the microphone positions must apply the clamp
  // themselves and not count on the scene.
  EXPECT_FLOAT_EQ(rotary_microphones({0.1f, 0.0f}, s0)[0].x, s0.cx + 0.4f * s0.k);
  EXPECT_FLOAT_EQ(rotary_microphones({5.0f, 0.0f}, rotary_scene({5.0f, 0.0f}, kRotaryBounds))[0].x,
                  rotary_scene({2.0f, 0.0f}, kRotaryBounds).cx + 2.0f * rotary_scene({2.0f, 0.0f}, kRotaryBounds).k);
}

TEST(RotaryScene, CentresTheSceneInThePlot) {
  // d 1, spread 90: vx 1.12, vy 0.827; k = min(464 / 1.5, 224 / 1.654).
  const RotaryScene s = rotary_scene({1.0f, 90.0f}, kRotaryBounds);
  // 0.7853982 is 45 degrees in radians, half of the spread.
  const float vy = std::sin(0.7853982f) + 0.12f;
  EXPECT_NEAR(s.vy, vy, 1e-5f);
  EXPECT_NEAR(s.k, 224.0f / (2.0f * vy), 1e-3f);
  // The scene reaches from 0.38 k left of the centre to 1.12 k right of it, so its middle lies
  // 0.37 k to the right. Height limits the scale to about 135.4, which moves the centre about 50
  // px left of the plot's middle at 250, to about 199.9.
  EXPECT_NEAR(s.cx, 18.0f + 232.0f - (1.12f - 0.38f) * s.k / 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s.cy, 140.0f);
}

TEST(RotaryPlacementAt, LeftOfTheCentreGivesOneEightyAndTheAxisZero) {
  // Centre (100, 100) and 50 px per unit of distance: the point at x 175 is 75 / 50 = 1.5 away.
  const RotaryScene s{100.0f, 100.0f, 50.0f, 1.0f};
  // The angle from the axis is about 162 degrees here, which doubled would exceed the range, so
  // the spread stops at 180. The mirrored point above the axis gives the same.
  EXPECT_FLOAT_EQ(rotary_placement_at({70.0f, 110.0f}, s).spread_deg, 180.0f);
  EXPECT_FLOAT_EQ(rotary_placement_at({70.0f, 90.0f}, s).spread_deg, 180.0f);
  const RotaryPlacement on_axis = rotary_placement_at({175.0f, 100.0f}, s);
  EXPECT_FLOAT_EQ(on_axis.spread_deg, 0.0f);
  EXPECT_FLOAT_EQ(on_axis.distance, 1.5f);
  EXPECT_NEAR(rotary_placement_at({150.0f, 150.0f}, s).spread_deg, 90.0f, 1e-3f);
}

drevolt::FxSettings rotary_defaults() {
  drevolt::FxSettings s;
  s.rotary_distance = 1.0f;
  s.rotary_spread = 90.0f;
  s.rotary_mix = 1.0f;
  return s;
}

class RotaryScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  RotaryView view(bool with_distance = true) {
    // A null distance parameter is the case in which the view cannot be edited. The placement is a
    // copy of the values, so it is valid either way.
    RotaryView v(with_distance ? &params_.dist : nullptr, params_.spread,
                 {params_.dist.value(), params_.spread.value()});
    v.colour = kRotaryColour;
    return v;
  }
  // The panel rebuilds the view with the current values after every update.
  void rebuild(bool with_distance = true) { driver_.rebuild(view(with_distance)); }
  // Asks the widget with its state, so during a drag this is the frozen scene and not one worked
  // out from the current placement.
  RotaryScene scene() { return driver_.widget().scene(driver_.state<RotaryViewState>(), driver_.bounds()); }
  Point microphone(std::size_t i) { return rotary_microphones(driver_.widget().placement, scene())[i]; }
  // Drags microphone i to the scene position (u, v), rebuilding after each move.
  RotaryPlacement drag_to(std::size_t i, float u, float v) {
    driver_.move_to(microphone(i));
    driver_.press();
    // Taken after the press, as this is the scene by which the next move is read. With it, u and v
    // are exact distances from the centre in units of k.
    const RotaryScene frozen = scene();
    driver_.move_to({frozen.cx + u * frozen.k, frozen.cy + v * frozen.k});
    // Rebuilding with the button still down gives the view its new placement in mid-drag; the
    // result is then read from the parameters.
    rebuild();
    driver_.release();
    rebuild();
    return {params_.dist.plain(), params_.spread.plain()};
  }

  // Must be declared before driver_, whose initialiser calls view() and reads the parameters.
  drevolt::RotaryParams params_{rotary_defaults()};
  ControlDriver<RotaryView> driver_{view(), {10.0f, 20.0f}, toolkit::SizeLimits::exact({480.0f, 240.0f})};
};

TEST_F(RotaryScript, DragLeftOfTheCentreGivesOneEightyOntoTheAxisZero) {
  EXPECT_FLOAT_EQ(drag_to(0, -0.3f, 0.5f).spread_deg, 180.0f);
  const RotaryPlacement on_axis = drag_to(1, 1.2f, 0.0f);
  EXPECT_FLOAT_EQ(on_axis.spread_deg, 0.0f);
  EXPECT_NEAR(on_axis.distance, 1.2f, 1e-4f);
}

TEST_F(RotaryScript, MirroredDragsOfEitherMicrophoneGiveTheSameValues) {
  const RotaryPlacement below = drag_to(0, 0.9f, 0.6f);
  // Back to the starting values, so both drags begin from the same scene.
  params_.dist.set_plain(1.0f);
  params_.spread.set_plain(90.0f);
  rebuild();
  const RotaryPlacement above = drag_to(1, 0.9f, -0.6f);
  EXPECT_FLOAT_EQ(below.distance, above.distance);
  EXPECT_FLOAT_EQ(below.spread_deg, above.spread_deg);
  // The offset (0.9, 0.6) is about 1.082 from the centre at about 33.7 degrees, which makes a
  // spread of about 67.4. The sign of the vertical part drops out.
  EXPECT_NEAR(below.distance, std::hypot(0.9f, 0.6f), 1e-4f);
  EXPECT_NEAR(below.spread_deg, 2.0f * std::atan2(0.6f, 0.9f) * 57.29578f, 1e-3f);
}

TEST_F(RotaryScript, TheSceneStaysFrozenFromPressToRelease) {
  const RotaryScene before = scene();
  driver_.move_to(microphone(0));
  driver_.press();
  // The press opens both gestures, distance first, before either value changes.
  EXPECT_EQ(driver_.log(), (std::vector<ParamEdit>{ParamEdit::begin(params_.dist), ParamEdit::begin(params_.spread)}));
  driver_.move_to({before.cx + 1.9f * before.k, before.cy + 0.1f * before.k});
  rebuild();
  // Shows that the new placement would really give another scene, without which the next check
  // would prove nothing.
  EXPECT_NE(rotary_scene(driver_.widget().placement, driver_.bounds()), before);
  EXPECT_EQ(scene(), before);
  driver_.release();
  EXPECT_FALSE(driver_.state<RotaryViewState>().frozen);
  EXPECT_EQ(scene(), rotary_scene(driver_.widget().placement, driver_.bounds()));
  EXPECT_EQ(driver_.log().back(), ParamEdit::end(params_.spread));
}

TEST_F(RotaryScript, DoubleClickResetsDistanceAndSpread) {
  // Moves both values off 1 and 90 first, so that the reset has something to undo.
  drag_to(0, 1.5f, 1.0f);
  driver_.clear_log();
  driver_.click_at(microphone(0));
  driver_.move_to(microphone(0));
  // The second press does the reset by itself and starts no drag, so no scene is frozen even while
  // the button is down.
  driver_.press();
  EXPECT_FLOAT_EQ(params_.dist.plain(), 1.0f);
  EXPECT_FLOAT_EQ(params_.spread.plain(), 90.0f);
  EXPECT_FALSE(driver_.state<RotaryViewState>().frozen);
  driver_.release();
}

TEST_F(RotaryScript, HoverAndDragDrawTheRingAndSetTheCursor) {
  driver_.move_to(microphone(1));
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grab);
  EXPECT_EQ(driver_.draw().quads_of(kRotaryColour).size(), 3u);  // two microphones and the centre
  driver_.press();
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grabbing);
  driver_.release();
}

TEST_F(RotaryScript, PhasesPointTheHornRightAndTheDrumDown) {
  RotaryView v = view();
  // Phases count whole turns: 0 points right, and 0.25 is a quarter turn, which points down
  // because y grows downwards.
  v.phases = RotorPhases{0.0f, 0.25f};
  driver_.rebuild(std::move(v));
  const RotaryScene s = scene();
  const toolkit::RecordingPainter& painter = driver_.draw();
  const Point horn{s.cx + 0.15f * s.k, s.cy};
  const Point drum{s.cx, s.cy + 0.05f * s.k};
  bool horn_tip = false;
  // The horn tip shares its colour with the microphones and the centre dot, so it is found by
  // position and its width of 6 px.
  for (const toolkit::Quad& q : painter.quads_of(kRotaryColour))
    horn_tip = horn_tip || (std::abs(q.bounds.center().x - horn.x) < 1e-3f &&
                            std::abs(q.bounds.center().y - horn.y) < 1e-3f && q.bounds.width == 6.0f);
  EXPECT_TRUE(horn_tip);
  const std::vector<toolkit::Quad> drum_tips = painter.quads_of(kRotaryColour.with_alpha(0.7f));
  ASSERT_EQ(drum_tips.size(), 1u);
  EXPECT_NEAR(drum_tips[0].bounds.center().x, drum.x, 1e-3f);
  EXPECT_NEAR(drum_tips[0].bounds.center().y, drum.y, 1e-3f);
}

TEST_F(RotaryScript, WithoutPhasesNoPointersAreDrawn) {
  const toolkit::RecordingPainter& painter = driver_.draw();
  EXPECT_TRUE(painter.quads_of(kRotaryColour.with_alpha(0.7f)).empty());
  // No pointer means no quad of the horn tip's width; the drum tip is ruled out by its own alpha
  // above.
  for (const toolkit::Quad& q : painter.quads_of(kRotaryColour)) EXPECT_NE(q.bounds.width, 6.0f);
}

TEST_F(RotaryScript, WithoutADistanceParameterTheMicrophonesAreGreyAndTheMouseDoesNothing) {
  rebuild(false);
  const toolkit::RecordingPainter& painter = driver_.draw();
  const std::vector<toolkit::Quad> grey = painter.quads_of(TEXT_MUTED);
  ASSERT_EQ(grey.size(), 2u);
  for (const toolkit::Quad& q : grey) EXPECT_FLOAT_EQ(q.bounds.width, 8.0f);
  // The microphones are still drawn at the copied placement, so the pointer really lands on one.
  driver_.move_to(microphone(0));
  driver_.press();
  driver_.move_to({100.0f, 100.0f});
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
}

TEST_F(RotaryScript, RebuiltWithoutADistanceMidDragEndsTheGesture) {
  driver_.move_to(microphone(0));
  driver_.press();
  rebuild(false);
  driver_.move_to({100.0f, 100.0f});
  // Both gestures are closed in the order they were opened, including the one for the distance
  // that the new view no longer has. The frozen scene is dropped at the same time, before the
  // button is released.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.dist), ParamEdit::end(params_.spread)}));
  EXPECT_FALSE(driver_.state<RotaryViewState>().frozen);
  driver_.release();
}

}  // namespace
}  // namespace ambrisk
