// The rack's rows and its rows area run headless: their sizes at both scales, the looks of the drop
// border and the gap, an effect that is off, the presses the grip and the rest of a row send, the
// ghost that follows the pointer, and whole reorder drags with their gestures.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <optional>
#include <vector>

#include "ambrisk/fx_rack/fx_rack.h"
#include "ambrisk/fx_rack/fx_rack_release.h"
#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/param_values.h"
#include "ambrisk/widgets/toggles/toggle_geometry.h"
#include "tests/ambrisk/fx_rack/rack_fixture.h"
#include "tests/support/editor/gesture_balance.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/spacer.h"

namespace ambrisk {
namespace {

using drevolt::FxKind;
using toolkit::Description;
using toolkit::Point;
using toolkit::Rect;

// The rack alone as a program: its update applied to the fixture's host, its view at one UI scale
// beside a stand-in panel that notes the meter pair it was given, and the release source.
struct RackView {
  // Borrowed, like panel_meters: both must outlive the runtime that holds this view.
  RackFixture* fixture;
  float scale;
  std::vector<std::optional<MeterPair>>* panel_meters;
};

// The rack is the whole program here, so its messages need no wrapping and the view's message
// mapping is the identity.
FxRackMessage same(FxRackMessage message) { return message; }

// The program keeps no rack state of its own. Its update changes the fixture and its view reads
// the fixture back, so a test can inspect the fixture directly after any input.
toolkit::Application<RackView, FxRackMessage> rack_program(RackView view) {
  return {
      [view] {
        return std::pair{view, toolkit::Task<FxRackMessage>::none()};
      },
      [](RackView& state, FxRackMessage message) {
        state.fixture->send(message);
        return toolkit::Task<FxRackMessage>::none();
      },
      [](const RackView& state) {
        // The scale cell is shared with whatever else builds widgets, so the view sets its own
        // scale only while it builds and then puts the old value back. Without that, one test's
        // scale would leak into the next.
        const float saved = *ui_scale_cell();
        *ui_scale_cell() = state.scale;
        auto* meters = state.panel_meters;
        toolkit::Element<FxRackMessage> view = state.fixture->rack.view<FxRackMessage>(
            state.fixture->fx, same, [meters](std::uint8_t, std::optional<MeterPair> pair) {
              // Runs each time the panel is built, so the vector keeps growing and its last entry
              // belongs to the newest view.
              meters->push_back(pair);
              return toolkit::Element<FxRackMessage>(toolkit::Spacer<FxRackMessage>::vertical());
            });
        *ui_scale_cell() = saved;
        return view;
      },
      [](const RackView&) { return fx_rack_release_source(); },
  };
}

// The messages are attached as std::any. The pointer form of any_cast yields null for another
// type, where the reference form would throw, so nodes with foreign messages are simply passed
// over.
bool carries(const Description& node, const FxRackMessage& message) {
  for (const std::any& attached : node.facts.messages) {
    if (const auto* value = std::any_cast<FxRackMessage>(&attached); value != nullptr && *value == message) return true;
  }
  return false;
}

// Finds a pointer area by a message it carries, which does not depend on layout. It returns the
// first match, or null if there is none. The pointer leads into the given tree, so the tree must
// be kept in a variable while the result is used.
const Description* area_with(const Description& tree, const FxRackMessage& message) {
  for (const Description* area : tree.find_kind("PointerArea")) {
    if (carries(*area, message)) return area;
  }
  return nullptr;
}

// The fixture is a base class, so it is built before app_, which holds a pointer to it, and
// destroyed after it.
class RackRows : public ::testing::Test, protected RackFixture {
 protected:
  // All tests of this class run at scale 1 on a 900 by 400 surface; the pixel distances in the
  // helpers below hold for that scale.
  RackRows() : app_(rack_program({this, 1.0f, &meters_}), {900.0f, 400.0f}) {}

  toolkit::HeadlessRuntime<RackView, FxRackMessage>& app() { return app_; }
  // Describes the interface anew on each call, so the bounds follow the current state. A missing
  // row fails the test but still returns an empty rectangle, which spares the callers a null
  // pointer.
  Rect row(std::uint64_t position) {
    const Description tree = app_.describe();
    const Description* area = area_with(tree, rack_message::HoverSlot{position});
    EXPECT_NE(area, nullptr) << position;
    return area != nullptr ? area->facts.bounds : Rect{};
  }
  // Looked up by effect and not by position, because the StartDrag message names the effect.
  Rect grip(FxKind effect) {
    const Description tree = app_.describe();
    const Description* area = area_with(tree, rack_message::StartDrag{effect_of(effect)});
    EXPECT_NE(area, nullptr);
    return area != nullptr ? area->facts.bounds : Rect{};
  }
  // The power toggle follows the grip after one gap.
  Point toggle_centre(std::uint64_t position, FxKind effect) {
    const Rect grip_box = grip(effect);
    const toolkit::Size toggle = power_toggle_size(false);
    return {grip_box.x + grip_box.width + ui_px_6_at_scale() + toggle.width * 0.5f, row(position).center().y};
  }
  // The Mix knob ends one gap before the 36-pixel value at the row's right padding.
  Point knob_centre(std::uint64_t position) {
    const Rect box = row(position);
    // A row is 240 - 2 * 8 = 224 wide at scale 1, so the knob's centre lies 224 - 8 - 36 - 6 - 12
    // = 162 pixels from the row's left edge. The final 12 leads from the knob's right edge to its
    // centre.
    return {box.x + box.width - 8.0f - 36.0f - ui_px_6_at_scale() - 12.0f, box.center().y};
  }
  // The gap at this class's scale of 1; at another scale it would be the rounded product, as in
  // the size test below.
  static float ui_px_6_at_scale() { return 6.0f; }
  // Draws the current frame and keeps the quads with a one-pixel border in the accent colour, the
  // mark of a drop target.
  std::vector<toolkit::Quad> accent_borders() {
    std::vector<toolkit::Quad> found;
    for (const auto& call : app_.draw().quads()) {
      if (call.quad.border.width == 1.0f && call.quad.border.color == ACCENT) found.push_back(call.quad);
    }
    return found;
  }
  std::size_t updates() const { return app_.updates().size(); }

  // Declared before app_, which is given its address, so it is constructed first and destroyed
  // last.
  std::vector<std::optional<MeterPair>> meters_;
  toolkit::HeadlessRuntime<RackView, FxRackMessage> app_;
};

TEST(RackRowSizes, RowsAreThirtyHighAtBothScalesWhileTheirGapsGrow) {
  for (const float scale : {1.0f, 1.75f}) {
    SCOPED_TRACE(scale);
    RackFixture fixture;
    std::vector<std::optional<MeterPair>> meters;
    toolkit::HeadlessRuntime<RackView, FxRackMessage> app(rack_program({&fixture, scale, &meters}), {900.0f, 400.0f});
    const Description tree = app.describe();
    // At scale 1.75 the gap is round(10.5) = 11 and the side inset round(14) = 14, which makes a
    // row 240 - 28 = 212 wide. At scale 1 the same figures are 6, 8 and 224.
    const float gap = std::round(6.0f * scale);
    for (std::uint64_t position = 0; position < 8; ++position) {
      const Description* area = area_with(tree, rack_message::HoverSlot{position});
      ASSERT_NE(area, nullptr) << position;
      EXPECT_EQ(area->facts.bounds.height, 30.0f) << position;
      EXPECT_EQ(area->facts.bounds.width, 240.0f - 2.0f * std::round(8.0f * scale)) << position;
    }
    // Grip, gap, toggle, gap, name: only the gaps follow the scale.
    const Description* grip = area_with(tree, rack_message::StartDrag{effect_of(FxKind::Filter)});
    const Description* name = tree.find_text("Filter");
    ASSERT_NE(grip, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->facts.bounds.x - (grip->facts.bounds.x + grip->facts.bounds.width),
                    2.0f * gap + power_toggle_size(false).width);
  }
}

TEST_F(RackRows, TheRowsFollowTheChainOrderUnderTheCaption) {
  const Description tree = app().describe();
  const char* names[] = {"Filter", "Distortion", "EQ", "Chorus", "Flanger", "Delay", "Rotary", "Reverb"};
  for (std::uint64_t position = 0; position < 8; ++position) {
    const Description* name = tree.find_text(names[position]);
    ASSERT_NE(name, nullptr) << names[position];
    // Finding the name alone would not prove the order; its centre must also lie inside the row of
    // the same position.
    EXPECT_TRUE(row(position).contains(name->facts.bounds.center())) << names[position];
  }
  const Description* caption = tree.find_text("Drag a grip to reorder");
  ASSERT_NE(caption, nullptr);
  // Row 7 is the last and 30 high, so this places the caption below its bottom edge.
  EXPECT_GT(caption->facts.bounds.y, row(7).y + 30.0f);
  EXPECT_EQ(caption->facts.colors, (std::vector<toolkit::Color>{TEXT_FAINT}));
  const Description* mix = tree.find_text("Mix");
  ASSERT_NE(mix, nullptr);
  EXPECT_EQ(mix->facts.bounds.width, 68.0f);
  EXPECT_EQ(mix->facts.colors, (std::vector<toolkit::Color>{TEXT_DIM}));
}

TEST_F(RackRows, NoRowShowsTheBorderWithoutADragWhateverIsHovered) {
  app().move_to(row(4).center());
  // The hover has to be registered first, or the absence of a border would prove nothing.
  ASSERT_EQ(rack.hovered_slot, 4u);
  EXPECT_TRUE(accent_borders().empty());
}

TEST_F(RackRows, DuringADragOnlyTheHoveredOtherRowShowsTheBorderNeverTheGap) {
  // Distortion is at position 1 in the default order, so after the press the pointer rests over
  // its own gap, row 1.
  app().move_to(grip(FxKind::Distortion).center());
  app().press();
  ASSERT_EQ(rack.dragged, effect_of(FxKind::Distortion));
  // Over the dragged effect's own gap: no border, and the gap is the dark placeholder.
  EXPECT_TRUE(accent_borders().empty());
  const Rect gap = row(1);
  bool placeholder = false;
  for (const auto& call : app().draw().quads()) {
    // The gap is recognised by the exact bounds of the row together with the placeholder's border
    // colour; one such quad among all that are drawn is enough.
    placeholder |= call.quad.bounds == gap && call.quad.border.color == toolkit::Color::rgb8(10, 11, 12);
  }
  EXPECT_TRUE(placeholder);

  app().move_to(row(4).center());
  const std::vector<toolkit::Quad> borders = accent_borders();
  // A single border with the bounds of row 4 also shows that the gap at row 1 has none.
  ASSERT_EQ(borders.size(), 1u);
  EXPECT_EQ(borders[0].bounds, row(4));
  app().release();
}

TEST_F(RackRows, AGripPressSendsOnlyStartDrag) {
  app().move_to(grip(FxKind::EQ).center());
  EXPECT_EQ(app().cursor_kind(), toolkit::CursorKind::Grab);
  // Moving the pointer here may already have sent hover updates, so the count starts after it. One
  // more update after the press then means that the row beneath did not send Select as well.
  const std::size_t before = updates();
  app().press();
  ASSERT_EQ(updates(), before + 1);
  EXPECT_EQ(app().updates().back(), FxRackMessage(rack_message::StartDrag{effect_of(FxKind::EQ)}));
  EXPECT_EQ(rack.selected, effect_of(FxKind::EQ));
  // The row has turned into the gap, which shows the closed hand.
  EXPECT_EQ(app().cursor_kind(), toolkit::CursorKind::Grabbing);
  app().release();
}

TEST_F(RackRows, APressElsewhereOnARowSelectsAndEveryLeftClickSendsDrop) {
  const Rect chorus = row(3);
  // A point 90 pixels in lies short of the Mix knob, whose centre is at 162, and the pointing hand
  // confirms that it is not on the grip.
  app().move_to({chorus.x + 90.0f, chorus.center().y});
  EXPECT_EQ(app().cursor_kind(), toolkit::CursorKind::PointingHand);
  const std::size_t before = updates();
  app().press();
  app().release();
  // The press gives Select and the release gives Drop, because the release source reports left
  // releases whether or not a drag is on. Without a drag the Drop changes nothing, hence no host
  // calls below.
  ASSERT_EQ(updates(), before + 2);
  EXPECT_EQ(app().updates()[before], FxRackMessage(rack_message::Select{effect_of(FxKind::Chorus)}));
  EXPECT_EQ(app().updates()[before + 1], FxRackMessage(rack_message::Drop{}));
  EXPECT_EQ(rack.selected, effect_of(FxKind::Chorus));
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(RackRows, AnEffectThatIsOffGreysItsTextsAndKnobWhileItsToggleStillWorks) {
  // Setting the parameters directly leaves the host's call list empty, so any call found later
  // comes from the pointer.
  fx.filter.on.set_plain(0.0f);
  fx.dist.on.set_plain(1.0f);
  // The program does not notice parameters set behind its back; moving over the rows causes an
  // update, and the view is built again with the new values.
  app().move_to(row(5).center());
  const Description tree = app().describe();
  const Description* name = tree.find_text("Filter");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->facts.colors, (std::vector<toolkit::Color>{TEXT_FAINT}));
  const Description* value = tree.find_text(display_text(fx.filter.mix));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->facts.colors, (std::vector<toolkit::Color>{TEXT_FAINT}));
  EXPECT_EQ(value->facts.bounds.width, 36.0f);
  const Description* lit = tree.find_text("Distortion");
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->facts.colors, (std::vector<toolkit::Color>{TEXT}));

  // The disabled knob edits nothing.
  const Point knob = knob_centre(0);
  // The same upward drag raises the mix of an enabled knob, as the reverb test below shows, so
  // silence here is due to the effect being off.
  app().drag(knob, {knob.x, knob.y - 40.0f}, 4);
  EXPECT_TRUE(host.calls().empty());

  app().click_at(toggle_centre(0, FxKind::Filter));
  EXPECT_TRUE(fx.filter.on.value());
  EXPECT_FALSE(host.calls().empty());
  EXPECT_TRUE(test_support::gestures_balanced(host.calls()));
  // Every call concerns the on parameter, so the click on the toggle did not touch the mix or any
  // other value.
  for (const auto& call : host.calls()) EXPECT_EQ(call.parameter, &fx.filter.on);
}

TEST_F(RackRows, AnEnabledMixKnobDragsItsMixInOneGesture) {
  const float before = fx.reverb.mix.normalized();
  const Point knob = knob_centre(7);
  app().drag(knob, {knob.x, knob.y - 40.0f}, 4);
  EXPECT_GT(fx.reverb.mix.normalized(), before);
  ASSERT_FALSE(host.calls().empty());
  for (const auto& call : host.calls()) EXPECT_EQ(call.parameter, &fx.reverb.mix);
  EXPECT_TRUE(test_support::gestures_balanced(host.calls()));
  // Reverb is selected from the start, and dragging its knob must leave it so.
  EXPECT_EQ(rack.selected, effect_of(FxKind::Reverb));
}

TEST_F(RackRows, TheGhostCentresOnThePointerButNeverRisesAboveTheRowsArea) {
  // Measured before the press, while all rows are at rest, as the fixed reference for the ghost's
  // height.
  const Rect top_row = row(0);
  app().move_to(grip(FxKind::Delay).center());
  app().press();
  for (const float offset : {0.0f, 10.0f, 15.0f, 40.0f, 100.0f}) {
    SCOPED_TRACE(offset);
    app().move_to({top_row.center().x, top_row.y + offset});
    const Description tree = app().describe();
    const std::vector<const Description*> pinned = tree.find_kind("PinnedBox");
    ASSERT_EQ(pinned.size(), 1u);
    ASSERT_EQ(pinned[0]->children.size(), 1u);
    const Rect ghost = pinned[0]->children[0].facts.bounds;
    // The ghost is 30 high, so centring puts its top 15 above the pointer: offset 40 gives 25 and
    // offset 100 gives 85. At 0, 10 and 15 the result is clamped to or equals zero, and the ghost
    // stays at the top edge of row 0.
    EXPECT_EQ(ghost.y, top_row.y + std::max(offset - 15.0f, 0.0f));
    EXPECT_EQ(ghost.height, 30.0f);
    EXPECT_NE(tree.find_text("Delay"), nullptr) << "the ghost names the dragged effect";
  }
  app().release();
  EXPECT_TRUE(app().describe().find_kind("PinnedBox").empty());
}

TEST_F(RackRows, DraggingAGripOntoAnotherRowReordersTheChain) {
  const Point from = grip(FxKind::Distortion).center();
  const Rect flanger = row(4);
  // The height of the end point picks the target row; the shift of 30 to the right stays within
  // the row's width.
  app().drag(from, {from.x + 30.0f, flanger.center().y}, 12);
  EXPECT_EQ(rack.dragged, kNoEffect);
  EXPECT_EQ(fx.effect_order(), (drevolt::FxOrder{FxKind::Filter, FxKind::EQ, FxKind::Chorus, FxKind::Flanger,
                                                 FxKind::Distortion, FxKind::Delay, FxKind::Rotary, FxKind::Reverb}));
  // All eight order parameters are written, including those whose effect stays the same, each with
  // a begin, a set and an end: 8 * 3 = 24.
  EXPECT_EQ(host.calls().size(), 24u);
  EXPECT_TRUE(test_support::gestures_balanced(host.calls()));
}

TEST_F(RackRows, ADragReleasedBelowTheRowsChangesNothing) {
  const Point from = grip(FxKind::Distortion).center();
  // A height of 390 is close to the bottom of the 400-pixel surface and below the last row, so no
  // row is hovered at the release and the Drop has no target.
  app().drag(from, {from.x, 390.0f}, 12);
  EXPECT_EQ(rack.dragged, kNoEffect);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(RackRows, TheSelectedEffectsPanelGetsTheRotaryMeterPair) {
  (*fx.fx_meters)[0].store(0.125f);
  (*fx.fx_meters)[1].store(0.5f);
  // Every move over the rows area is an update, after which the view is built again.
  app().move_to(row(2).center());
  ASSERT_FALSE(meters_.empty());
  // Only the last entry counts, since views built before the two stores noted older values.
  EXPECT_EQ(meters_.back(), (MeterPair{0.125f, 0.5f}));
  fx.fx_meters.reset();
  // Another move is needed to have the view built without the meters; the panel must then get no
  // pair instead of the earlier one.
  app().move_to(row(3).center());
  EXPECT_FALSE(meters_.back().has_value());
}

TEST_F(RackRows, TheSelectedSectionIsTitledByTheEffect) {
  const Description tree = app().describe();
  EXPECT_NE(tree.find_text("REVERB"), nullptr) << tree.to_text();
  app().click_at({row(3).x + 90.0f, row(3).center().y});
  const Description chorus = app().describe();
  EXPECT_NE(chorus.find_text("CHORUS"), nullptr);
  // The row label is spelled "Reverb", so the search for capitals matches the section title alone
  // and shows that it was replaced.
  EXPECT_EQ(chorus.find_text("REVERB"), nullptr);
}

}  // namespace
}  // namespace ambrisk
