// The decoration of the effect knobs that modulation targets drive: the range and live value the
// routes give, the tip that lists them and the ring that edits the first route's amount.

#include "ambrisk/modulation/modulated_knob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ambrisk/modulation/knob_modulation.h"
#include "ambrisk/panels/effect_knobs.h"
#include "ambrisk/panels/mod_source_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "drevolt/params/fx/fx_mod_targets.h"
#include "tests/ambrisk/panels/effects_fixture.h"
#include "tests/support/editor/gesture_balance.h"
#include "toolkit/layout/box_frame.h"

namespace ambrisk {
namespace {

using toolkit::Description;

// Knob index and target number name the same drive control, three apart: target 6 is knob 3.
constexpr std::uint8_t kDriveKnob = 3;
constexpr std::uint8_t kDriveTarget = 6;
constexpr toolkit::Point kKnobOrigin{100.0f, 100.0f};
// The point (124, 118). The 18 is half of the 36-pixel knob, and the ring presses below are
// measured from here.
constexpr toolkit::Point kKnobCentre{kKnobOrigin.x + 24.0f, kKnobOrigin.y + 18.0f};

// Writes the route directly, so no host call is recorded. Bypass and polarity keep whatever the
// slot had.
void aim(drevolt::ModSlot& slot, drevolt::ModSource source, std::uint8_t target, float amount) {
  slot.src.set_plain(static_cast<float>(source));
  slot.dst.set_plain(static_cast<float>(target));
  slot.amt.set_plain(amount);
}

// Every stroke colour the drawing used, in call order.
std::vector<toolkit::Color> stroke_colours(const toolkit::RecordingPainter& painter) {
  // Collects plain colours only: a stroke painted with another kind of paint, and every command
  // that is not a stroke, is passed over.
  std::vector<toolkit::Color> colours;
  for (const auto& call : painter.geometries()) {
    for (const toolkit::FrameCommand& command : call.geometry.commands()) {
      if (const auto* stroke = std::get_if<toolkit::StrokeCommand>(&command)) {
        if (const auto* colour = std::get_if<toolkit::Color>(&stroke->stroke.paint)) colours.push_back(*colour);
      }
    }
  }
  return colours;
}

// Holds one set of parameters for two ways of testing: decoration() asks for the computed range
// and live value directly, while run() shows the same knob in a headless window. Routes must be
// aimed before either is used.
class DecoratedKnob : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(test_support::gestures_balanced(host_.calls())); }

  std::optional<KnobDecoration> decoration(std::uint8_t index) {
    return knob_decoration(state_, params_.matrix, params_.fx, index);
  }
  // The expected position on the knob's normalized scale: the drive's own plain value moved by the
  // offset, then normalized. Calling modulated_fx_value keeps the expectations in step with the
  // limits and curve of the parameter.
  float offset_value(float offset) {
    const auto& drive = params_.fx.dist.drive;
    return drive.normalize(drevolt::modulated_fx_value(params_.fx, kDriveKnob, drive.plain(), offset));
  }
  // The drive knob through the decoration, at kKnobOrigin.
  toolkit::HeadlessRuntime<ambrisk_test::ViewProgram, ModPageMessage>& run(std::uint8_t index = kDriveKnob) {
    // The index passed in selects the decoration only; the knob shown is the drive in every case.
    // That lets a test put an invalid index on a real knob.
    app_.emplace(ambrisk_test::view_program<ModPageMessage>(
                     host_,
                     [this, index] {
                       const auto view = mod_slot_view<ModPageMessage>(state_, params_.matrix, params_.fx,
                                                                       [](ModPageMessage m) { return m; });
                       // The padding runs top, right, bottom, left, so y comes first and x last to
                       // put the knob at kKnobOrigin.
                       return toolkit::Element<ModPageMessage>(
                           toolkit::BoxFrame<ModPageMessage>(view(index, effect_knob(params_.fx.dist.drive, "Drive")))
                               .padding({kKnobOrigin.y, 0.0f, 0.0f, kKnobOrigin.x}));
                     },
                     update_mod_page),
                 toolkit::Size{600.0f, 400.0f});
    return *app_;
  }

  ambrisk_test::EffectsParams params_;
  ModPageState state_{[this](std::size_t target) { return params_.target_value(target); }};
  test_support::FakeHost host_;
  std::optional<toolkit::HeadlessRuntime<ambrisk_test::ViewProgram, ModPageMessage>> app_;
};

TEST_F(DecoratedKnob, TwoRoutesSumTheirRangesAndTheRingEditsSlotOne) {
  aim(params_.matrix.slots[0], drevolt::ModSource::Lfo1, kDriveTarget, 0.5f);
  aim(params_.matrix.slots[1], drevolt::ModSource::ModWheel, kDriveTarget, 0.25f);
  // Sets the live offset by hand. It feeds live_value and has no part in the range, which comes
  // from the routes' amounts.
  params_.target_values[kDriveTarget] = 0.1f;
  const std::optional<KnobDecoration> d = decoration(kDriveKnob);
  ASSERT_TRUE(d);
  // LFO 1 swings both ways and gives -0.5 to 0.5; the mod wheel swings one way and gives 0 to
  // 0.25. The ends add up to -0.5 and 0.75.
  EXPECT_FLOAT_EQ(d->range.low, offset_value(-0.5f));
  EXPECT_FLOAT_EQ(d->range.high, offset_value(0.75f));
  EXPECT_FLOAT_EQ(d->live_value, offset_value(0.1f));
  EXPECT_EQ(d->range.route_colours, (std::vector<toolkit::Color>{mod_source_color(drevolt::ModSource::Lfo1),
                                                                  mod_source_color(drevolt::ModSource::ModWheel)}));
  // Compares addresses: the ring must edit slot 1's own amount parameter, the first of the two
  // routes.
  EXPECT_EQ(d->ring_param, &params_.matrix.slots[0].amt);

  auto& app = run();
  const std::vector<toolkit::Color> strokes = stroke_colours(app.draw());
  // Two routes with different source colours share one range, so it is drawn in the neutral
  // colour. The next test shows the single-colour case.
  EXPECT_NE(std::find(strokes.begin(), strokes.end(), TEXT_MUTED), strokes.end());

  app.move_to(kKnobCentre);
  // The tip appears only while the pointer is over the knob, hence the move first. Its lines run
  // in slot order from top to bottom.
  const Description tip = app.describe();
  const Description* first = tip.find_text("LFO 1 \u2192 Dist Drive");
  const Description* second = tip.find_text("Mod wheel \u2192 Dist Drive");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_LT(first->facts.bounds.y, second->facts.bounds.y);
  EXPECT_NE(tip.find_text("slot 1"), nullptr);
  EXPECT_NE(tip.find_text("slot 2"), nullptr);
  EXPECT_NE(tip.find_text("+0.25"), nullptr);
  EXPECT_NE(tip.find_text("Drag the ring: LFO 1 amount"), nullptr);

  // The ring band lies 12 pixels from the centre of a 36-pixel knob.
  app.drag({kKnobCentre.x, kKnobCentre.y - 12.0f}, {kKnobCentre.x, kKnobCentre.y - 42.0f}, 3);
  // The drag goes up 30 pixels, which moves the normalized amount by 0.1. The plain range from -1
  // to 1 is 2 wide, so the amount rises by 0.2, from 0.5 to 0.7.
  EXPECT_NEAR(params_.matrix.slots[0].amt.value(), 0.5f + 2.0f * 0.1f, 1e-4f);  // 0.1 of the normalized −1..1
  EXPECT_EQ(params_.matrix.slots[1].amt.value(), 0.25f);
  ASSERT_FALSE(host_.calls().empty());
  // The first recorded call shows which parameter the press took hold of: the ring's amount and
  // not the drive value.
  EXPECT_EQ(host_.calls().front().parameter, &params_.matrix.slots[0].amt);
}

TEST_F(DecoratedKnob, OneColourDrawsTheRangeInIt) {
  aim(params_.matrix.slots[0], drevolt::ModSource::ModWheel, kDriveTarget, 0.5f);
  const std::vector<toolkit::Color> strokes = stroke_colours(run().draw());
  // With one route the range takes the colour of its source, and the neutral colour must be absent
  // from all strokes.
  EXPECT_NE(std::find(strokes.begin(), strokes.end(), mod_source_color(drevolt::ModSource::ModWheel)), strokes.end());
  EXPECT_EQ(std::find(strokes.begin(), strokes.end(), TEXT_MUTED), strokes.end());
}

TEST_F(DecoratedKnob, ABypassedRouteKeepsAZeroWidthRangeAndTheLiveValue) {
  aim(params_.matrix.slots[0], drevolt::ModSource::Lfo1, kDriveTarget, 0.5f);
  params_.matrix.slots[0].byp.set_normalized(1.0f);
  params_.target_values[kDriveTarget] = 0.2f;
  const std::optional<KnobDecoration> d = decoration(kDriveKnob);
  ASSERT_TRUE(d);
  // Bypass takes the amount out of the range, which shrinks to the knob's own value, yet the route
  // still counts as aimed at the knob and keeps the decoration. The live value follows the
  // reported offset of 0.2.
  EXPECT_FLOAT_EQ(d->range.low, d->range.high);
  EXPECT_FLOAT_EQ(d->range.low, offset_value(0.0f));
  EXPECT_FLOAT_EQ(d->live_value, offset_value(0.2f));
  EXPECT_EQ(live_knob_value(state_, params_.matrix, params_.fx, kDriveKnob), offset_value(0.2f));
}

TEST_F(DecoratedKnob, IndicesOutsideTheKnobsLeaveTheKnobUndecorated) {
  // Slot 2's default route aims at None, the target knob_mod_target gives index 255.
  ASSERT_EQ(params_.matrix.slots[1].dst.value(), 0);
  const LiveFxValue live = knob_modulation_closure(state_, params_.fx, params_.matrix);
  // 23 is the first index past the last knob, 22; the others lie far outside and at the end of the
  // byte.
  for (std::uint8_t index : {23, 100, 255}) {
    EXPECT_FALSE(decoration(index)) << +index;
    EXPECT_FALSE(live(index)) << +index;
  }
  // A valid index gives an empty result as well when no route aims at it, so callers have to test
  // the result before reading it.
  EXPECT_FALSE(live(kDriveKnob));  // no route aims at the drive
  auto& app = run(255);
  EXPECT_TRUE(app.describe().find_kind("TipFrame").empty());
  // The press on the ring band is an ordinary value press on the knob's own parameter.
  app.click_at({kKnobCentre.x, kKnobCentre.y - 12.0f});
  // The same spot, 12 pixels above the centre, edits the amount when a route is present. Here the
  // knob itself has to receive the press.
  ASSERT_FALSE(host_.calls().empty());
  EXPECT_EQ(host_.calls().front().parameter, &params_.fx.dist.drive);
}

}  // namespace
}  // namespace ambrisk
