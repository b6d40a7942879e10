// The rack's update as a state machine over the default chain order: selection, hover bookkeeping,
// and the drop that reorders the chain through the eight FX order parameters.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>

#include "ambrisk/fx_rack/fx_rack.h"
#include "ambrisk/fx_rack/fx_rack_release.h"
#include "tests/ambrisk/fx_rack/rack_fixture.h"
#include "tests/support/editor/gesture_balance.h"

namespace ambrisk {
namespace {

using drevolt::FxKind;
using test_support::GestureCall;

// GoogleTest builds a new object for each test, so every test starts from an untouched rack and an
// empty list of host calls.
class FxRackUpdate : public ::testing::Test, protected RackFixture {};

struct DropCase {
  FxKind dragged;
  // The hovered position, counted in the order as it stands before the effect is taken out.
  std::uint64_t position;
  drevolt::FxOrder expected;
};

// Spells an order out as effect names, so that a failed comparison prints readable text.
std::string order_text(const drevolt::FxOrder& order) {
  std::string text;
  for (FxKind kind : order) text += std::string(effect_name(effect_of(kind))) + " ";
  return text;
}

class FxRackDrop : public ::testing::TestWithParam<DropCase>, protected RackFixture {};

TEST_P(FxRackDrop, LandsTheEffectOnTheHoveredPositionAsEightWholeGesturesInSlotOrder) {
  const DropCase c = GetParam();
  send(rack_message::StartDrag{effect_of(c.dragged)});
  // The Drop carries no position of its own; the target is the slot hovered last, so this message
  // has to come before it.
  send(rack_message::HoverSlot{c.position});
  const RackOutcome outcome = send(rack_message::Drop{});

  ASSERT_TRUE(std::holds_alternative<rack_outcome::ApplyChanges>(outcome));
  EXPECT_EQ(order_text(fx.effect_order()), order_text(c.expected));
  EXPECT_EQ(rack.dragged, kNoEffect);
  const std::vector<GestureCall>& calls = host.calls();
  // Eight slots with a begin, a set and an end each make 24 calls, so those of a slot start at
  // three times its index: slot 4 has calls 12, 13 and 14.
  ASSERT_EQ(calls.size(), 24u);
  for (std::size_t slot = 0; slot < 8; ++slot) {
    SCOPED_TRACE(slot);
    const framework::Parameter* parameter = &fx.fx_order[slot].kind;
    // The order parameter's plain value is the effect's number plus one, which is then normalized
    // by the parameter itself, as the host sees it.
    const float normalized = fx.fx_order[slot].kind.normalize(static_cast<float>(c.expected[slot]) + 1.0f);
    EXPECT_EQ(calls[3 * slot], (GestureCall{GestureCall::Begin, parameter}));
    EXPECT_EQ(calls[3 * slot + 1], (GestureCall{GestureCall::Set, parameter, normalized}));
    EXPECT_EQ(calls[3 * slot + 2], (GestureCall{GestureCall::End, parameter}));
  }
  EXPECT_TRUE(test_support::gestures_balanced(calls));
}

// Each expected list is the default order with one effect taken out and put back at the hovered
// index: Distortion goes from 1 to 4, Reverb from 7 to 0 and Filter from 0 to 7. The last two
// cover both ends of the chain.
INSTANTIATE_TEST_SUITE_P(DefaultOrder, FxRackDrop,
                         ::testing::Values(
                             // Dragged down: after the effect that was under the pointer.
                             DropCase{FxKind::Distortion,
                                      4,
                                      {FxKind::Filter, FxKind::EQ, FxKind::Chorus, FxKind::Flanger, FxKind::Distortion,
                                       FxKind::Delay, FxKind::Rotary, FxKind::Reverb}},
                             // Dragged up: before it.
                             DropCase{FxKind::Reverb,
                                      0,
                                      {FxKind::Reverb, FxKind::Filter, FxKind::Distortion, FxKind::EQ, FxKind::Chorus,
                                       FxKind::Flanger, FxKind::Delay, FxKind::Rotary}},
                             DropCase{FxKind::Filter,
                                      7,
                                      {FxKind::Distortion, FxKind::EQ, FxKind::Chorus, FxKind::Flanger, FxKind::Delay,
                                       FxKind::Rotary, FxKind::Reverb, FxKind::Filter}}));

TEST_F(FxRackUpdate, AReleaseOutsideEveryRowEndsTheDragAndChangesNothing) {
  send(rack_message::StartDrag{effect_of(FxKind::Distortion)});
  send(rack_message::HoverSlot{4});
  // Names the slot that is hovered, so it clears the hover; this is how the rack learns that the
  // pointer has left the rows.
  send(rack_message::UnhoverSlot{4});
  EXPECT_TRUE(std::holds_alternative<rack_outcome::Nothing>(send(rack_message::Drop{})));
  EXPECT_EQ(rack.dragged, kNoEffect);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(FxRackUpdate, AReleaseOverTheDraggedEffectsOwnGapChangesNothing) {
  send(rack_message::StartDrag{effect_of(FxKind::Distortion)});
  // Position 1 is Distortion's own place in the default order, so there is no move to make and not
  // even unchanged values are written to the host.
  send(rack_message::HoverSlot{1});
  EXPECT_TRUE(std::holds_alternative<rack_outcome::Nothing>(send(rack_message::Drop{})));
  EXPECT_EQ(rack.dragged, kNoEffect);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(FxRackUpdate, ADropWithoutADragDoesNothing) {
  // Every left release sends a Drop, also after an ordinary click, so a Drop without a drag must
  // leave both the hover and the selection alone.
  send(rack_message::HoverSlot{3});
  EXPECT_TRUE(std::holds_alternative<rack_outcome::Nothing>(send(rack_message::Drop{})));
  EXPECT_EQ(rack.hovered_slot, 3u);
  EXPECT_EQ(rack.selected, effect_of(FxKind::Reverb));
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(FxRackUpdate, ADraggedKindPastTheEightEffectsDropsNothing) {
  // The number 9 names none of the eight effects. A row is hovered next, so the unknown effect is
  // the only thing that keeps this drop from reordering the chain.
  send(rack_message::StartDrag{9});
  send(rack_message::HoverSlot{2});
  EXPECT_TRUE(std::holds_alternative<rack_outcome::Nothing>(send(rack_message::Drop{})));
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(FxRackUpdate, StartsWithReverbSelectedAndNoDrag) {
  EXPECT_EQ(rack.selected, effect_of(FxKind::Reverb));
  EXPECT_EQ(rack.dragged, kNoEffect);
  // No hover is an empty optional and not 0, because 0 is the position of the first row.
  EXPECT_FALSE(rack.hovered_slot.has_value());
  EXPECT_EQ(rack.drag_y, 0.0f);
  EXPECT_EQ(rack.accent, ACCENT);
}

TEST_F(FxRackUpdate, StartingADragSelectsTheEffect) {
  send(rack_message::StartDrag{effect_of(FxKind::Chorus)});
  EXPECT_EQ(rack.selected, effect_of(FxKind::Chorus));
  EXPECT_EQ(rack.dragged, effect_of(FxKind::Chorus));
  // A selection that arrives while the drag is still on takes effect as well.
  send(rack_message::Select{effect_of(FxKind::EQ)});
  EXPECT_EQ(rack.selected, effect_of(FxKind::EQ));
}

TEST_F(FxRackUpdate, ALateExitOfOneRowKeepsTheEntryOfAnother) {
  send(rack_message::HoverSlot{2});
  send(rack_message::HoverSlot{3});
  // The entry into row 3 came before the exit from row 2. The late exit names a slot that is no
  // longer the hovered one, so it is ignored; clearing the hover without that comparison would
  // lose the drop target in the middle of a drag.
  send(rack_message::UnhoverSlot{2});
  EXPECT_EQ(rack.hovered_slot, 3u);
  send(rack_message::UnhoverSlot{3});
  EXPECT_FALSE(rack.hovered_slot.has_value());
}

TEST_F(FxRackUpdate, PointerMovesOnlyTrackTheirY) {
  // No drag is on here, and the height is recorded all the same.
  EXPECT_TRUE(std::holds_alternative<rack_outcome::Nothing>(send(rack_message::DragMoved{42.5f})));
  EXPECT_EQ(rack.drag_y, 42.5f);
}

TEST_F(FxRackUpdate, AnEditIsHandedBackAsItCame) {
  const ParamEdit edit = ParamEdit::set_with_gesture(fx.chorus.mix, 0.25f);
  const RackOutcome outcome = rack.update(edit, fx);
  // The pointer leads into outcome, which therefore has to be a named variable that outlives the
  // checks.
  const auto* applied = std::get_if<rack_outcome::ApplyEdit>(&outcome);
  ASSERT_NE(applied, nullptr);
  EXPECT_EQ(applied->edit, edit);
}

TEST(RotaryMeterPair, NeedsTwoCells) {
  std::array<std::atomic<float>, 2> cells{};
  cells[0].store(0.25f);
  cells[1].store(0.75f);
  EXPECT_EQ(rotary_meter_pair(cells), (MeterPair{0.25f, 0.75f}));
  // One cell, like none at all, cannot fill the pair, so the answer is empty and not a pair with
  // one made-up half.
  EXPECT_FALSE(rotary_meter_pair(std::span<const std::atomic<float>>(cells.data(), 1)).has_value());
  EXPECT_FALSE(rotary_meter_pair({}).has_value());
}

struct ReleaseCase {
  const char* name;
  toolkit::Event event;
  // Whether the filter must turn the event into a Drop; otherwise it must return nothing.
  bool drop;
};

TEST(FxRackReleaseFilter, EveryLeftReleaseIsADropWhateverTookIt) {
  const ReleaseCase cases[] = {
      {"left release", toolkit::MouseReleased{toolkit::MouseButton::Left}, true},
      {"right release", toolkit::MouseReleased{toolkit::MouseButton::Right}, false},
      {"left press", toolkit::MousePressed{toolkit::MouseButton::Left}, false},
      {"move", toolkit::MouseMoved{{10.0f, 10.0f}}, false},
      {"left the window", toolkit::MouseLeft{}, false},
  };
  for (const ReleaseCase& c : cases) {
    // Captured means that a widget has already handled the event. The filter must answer alike in
    // both cases, or a release taken by a widget would leave the drag running.
    for (const toolkit::EventStatus status : {toolkit::EventStatus::Ignored, toolkit::EventStatus::Captured}) {
      SCOPED_TRACE(c.name);
      const std::optional<FxRackMessage> message = fx_rack_release_filter(c.event, status);
      EXPECT_EQ(message.has_value(), c.drop);
      if (message) {
        EXPECT_TRUE(std::holds_alternative<rack_message::Drop>(*message));
      }
    }
  }
}

}  // namespace
}  // namespace ambrisk
