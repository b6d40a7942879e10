// The effects page inside the whole editor, headless: the strip above the rack at both scales, a reorder
// drag through the editor's update with its gestures, the edits of the strip and the rack, and the
// notice that stands in the strip.
#include "src/editor/effects_page.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "src/editor/editor_application.h"
#include "tests/src/editor/editor_fixture.h"
#include "tests/support/editor/editor_buttons.h"
#include "tests/support/editor/gesture_balance.h"
#include "toolkit/headless/headless_runtime.h"

namespace {

using ambrisk::FxRackMessage;
using toolkit::Description;
using toolkit::Rect;
using vornikel::EditorMessage;
using vornikel::VornikelGui;

// The editor headless at one window size, switched to the effects page.
class EffectsPageEditor {
 public:
  // The runtime is built from on_effects_page(), which reads fixture_, so fixture_ has to be
  // initialised first.
  explicit EffectsPageEditor(toolkit::Size size = {900.0f, 580.0f}) : runtime_(on_effects_page(), size) {}

  toolkit::HeadlessRuntime<VornikelGui, EditorMessage>& runtime() { return runtime_; }
  vornikel_test::EditorFixture& fixture() { return fixture_; }
  const VornikelGui& gui() { return runtime_.state(); }

  // The first pointer area carrying the rack's `message`, in window coordinates.
  Rect area(const FxRackMessage& message) {
    // The nodes found point into this tree, so it must live through the search; the bounds are
    // returned by value and outlast it.
    const Description tree = runtime_.describe();
    for (const Description* node : tree.find_kind("PointerArea")) {
      for (const std::any& attached : node->facts.messages) {
        // Attached messages are type-erased. The pointer form of any_cast gives null for another
        // type instead of throwing, so areas with other contents are passed over.
        const auto* value = std::any_cast<EditorMessage>(&attached);
        if (value != nullptr && *value == EditorMessage(message)) return node->facts.bounds;
      }
    }
    // Records the failure without stopping the test; the caller goes on with an empty rectangle.
    ADD_FAILURE() << "no pointer area for the message";
    return {};
  }

 private:
  toolkit::Application<VornikelGui, EditorMessage> on_effects_page() {
    toolkit::Application<VornikelGui, EditorMessage> app =
        vornikel::editor_application(fixture_.handles, fixture_.services());
    // Wraps the creation step so that the editor is already on page 1 when the runtime receives
    // it. The capture copies the old function first; calling app.create from inside its own
    // replacement would recurse.
    app.create = [create = app.create] {
      auto created = create();
      created.first.update(vornikel::SelectPage{1});
      return created;
    };
    return app;
  }

  // Must stay above runtime_: members are initialised in declaration order, and the runtime uses
  // the fixture's handles and fakes until it is destroyed.
  vornikel_test::EditorFixture fixture_;
  toolkit::HeadlessRuntime<VornikelGui, EditorMessage> runtime_;
};

struct PageSize {
  toolkit::Size size;
  float scale;
};

class EffectsPageLayout : public ::testing::TestWithParam<PageSize> {};

TEST_P(EffectsPageLayout, TheStripStandsAboveTheChainAndTheSelectedEffect) {
  EffectsPageEditor editor(GetParam().size);
  const Description tree = editor.runtime().describe();
  const Description* strip = tree.find_text("MOD");
  const Description* chain = tree.find_text("CHAIN");
  const Description* reverb = tree.find_text("REVERB");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(reverb, nullptr) << "Reverb is selected when the editor opens";
  EXPECT_LT(strip->facts.bounds.y, chain->facts.bounds.y);
  EXPECT_FLOAT_EQ(chain->facts.bounds.y, reverb->facts.bounds.y);
  EXPECT_LT(chain->facts.bounds.x, reverb->facts.bounds.x);
  // The rows keep their height of 30 at both scales; only the padding around them grows.
  for (std::uint64_t position = 0; position < 8; ++position) {
    EXPECT_EQ(editor.area(ambrisk::rack_message::HoverSlot{position}).height, 30.0f) << position;
  }
  // The "Chain" section is 240 wide whatever the scale; its rows sit inside its scaled padding.
  const float padding = std::round(8.0f * GetParam().scale);
  // At scale 1 the padding is 8 and a row is 240 - 16 = 224 wide; at 1.75 it is 14 and the row is
  // 240 - 28 = 212.
  EXPECT_EQ(editor.area(ambrisk::rack_message::HoverSlot{0}).width, 240.0f - 2.0f * padding);
  EXPECT_NE(tree.find_text("Drag a grip to reorder"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BaseAndLarge, EffectsPageLayout,
                         ::testing::Values(PageSize{{900.0f, 580.0f}, 1.0f}, PageSize{{1575.0f, 1015.0f}, 1.75f}));

TEST(EffectsPage, DraggingDistortionOntoFlangerSetsTheEightSlotsAsWholeGestures) {
  EffectsPageEditor editor;
  // StartDrag names an effect and HoverSlot a position in the chain. An effect's number is one
  // less than the kind stored in its slot, so Distortion, effect 1, is kind 2.
  const Rect grip = editor.area(ambrisk::rack_message::StartDrag{1});
  const Rect flanger = editor.area(ambrisk::rack_message::HoverSlot{4});
  // Only the height has to match the Flanger row; the drag may drift 40 to the right of the grip
  // and still land on it.
  editor.runtime().drag(grip.center(), {grip.center().x + 40.0f, flanger.center().y}, 10);

  vornikel::VornikelParams& params = editor.fixture().params();
  // The chain starts as 1, 2, 7, 3, 4, 5, 8, 6. Taking kind 2 out of slot 1 moves 7, 3 and 4 up by
  // one, and it goes in at slot 4, where Flanger (kind 4) stood.
  const int expected[] = {1, 7, 3, 4, 2, 5, 8, 6};
  for (std::size_t slot = 0; slot < 8; ++slot) EXPECT_EQ(params.fx.fx_order[slot].kind.value(), expected[slot]) << slot;
  const auto& calls = editor.fixture().host.calls();
  // All eight slots are written, even those whose value stays the same, each with a begin, a set
  // and an end: 8 * 3 = 24.
  EXPECT_EQ(calls.size(), 24u);
  EXPECT_TRUE(test_support::gestures_balanced(calls));
  // The drop clears the drag but leaves the dragged effect selected, so its panel is the one
  // shown.
  EXPECT_EQ(editor.gui().fx_rack().dragged, ambrisk::kNoEffect);
  EXPECT_EQ(editor.gui().fx_rack().selected, 1);
  EXPECT_NE(editor.runtime().describe().find_text("DISTORTION"), nullptr);
}

TEST(EffectsPage, AClickOnARowsToggleFlipsItsEffect) {
  EffectsPageEditor editor;
  vornikel::VornikelParams& params = editor.fixture().params();
  const bool was_on = params.fx.delay.on.value();
  // Effect 4 is Delay, whose kind is 5. The toggle is found by geometry: it starts one gap to the
  // right of the grip, and 11 more lands inside it.
  const Rect grip = editor.area(ambrisk::rack_message::StartDrag{4});
  const float gap = 6.0f;
  editor.runtime().click_at({grip.x + grip.width + gap + 11.0f, grip.center().y});
  EXPECT_NE(params.fx.delay.on.value(), was_on);
  const auto& calls = editor.fixture().host.calls();
  // Without this check an empty list would pass the loop below unnoticed.
  ASSERT_FALSE(calls.empty());
  for (const auto& call : calls) EXPECT_EQ(call.parameter, &params.fx.delay.on);
  EXPECT_TRUE(test_support::gestures_balanced(calls));
}

TEST(EffectsPage, TheStripsEditsAndTheRacksEditsReachTheHost) {
  vornikel_test::EditorFixture fixture;
  vornikel::VornikelParams& params = fixture.params();
  fixture.gui.update(ambrisk::ModPageMessage(ambrisk::ParamEdit::set_with_gesture(params.pedal_hold, 1.0f)));
  fixture.gui.update(FxRackMessage(ambrisk::ParamEdit::set_with_gesture(params.fx.chorus.mix, 0.25f)));
  EXPECT_TRUE(params.pedal_hold.value());
  EXPECT_FLOAT_EQ(params.fx.chorus.mix.normalized(), 0.25f);
  // Each whole gesture is a begin, a set and an end, so one edit through the strip's message and
  // one through the rack's make six calls.
  EXPECT_EQ(fixture.host.calls().size(), 6u);
  EXPECT_TRUE(test_support::gestures_balanced(fixture.host.calls()));
}

// One left release has two jobs, and their order matters: the rack handles its drop first, and
// only then are the gestures still open ended.
TEST(EffectsPage, ADropEndsTheGesturesLeftOpenAfterTheRacksUpdate) {
  vornikel_test::EditorFixture fixture;
  framework::FloatParameter& mix = fixture.params().fx.reverb.mix;
  fixture.gui.update(FxRackMessage(ambrisk::ParamEdit::begin(mix)));
  fixture.gui.update(FxRackMessage(ambrisk::ParamEdit::set(mix, 0.5f)));
  fixture.gui.update(FxRackMessage(ambrisk::rack_message::StartDrag{2}));
  fixture.gui.update(FxRackMessage(ambrisk::rack_message::HoverSlot{0}));
  // Forgets the begin and set of the mix, so the 25 calls counted below are the 24 of the reorder
  // and the single end.
  fixture.host.clear();
  fixture.left_release();
  // The reorder's eight whole gestures first, then the end of the mix gesture left open.
  const auto& calls = fixture.host.calls();
  ASSERT_EQ(calls.size(), 25u);
  EXPECT_EQ(calls.back(), (test_support::GestureCall{test_support::GestureCall::End, &mix, 0.0f}));
  EXPECT_TRUE(fixture.gui.open_gestures().empty());
  // Effect 2, kind 3, was dropped on position 0 and now leads the chain.
  EXPECT_EQ(fixture.params().fx.fx_order[0].kind.value(), 3);
}

TEST(EffectsPage, ANoticeStandsInTheStripForItsFourSeconds) {
  EffectsPageEditor editor;
  editor.fixture().clipboard->copy_error = drevolt::TextError{"no owner"};
  // Kept in a variable because the button found below is a pointer into it.
  const Description tree = editor.runtime().describe();
  const Description* copy = test_support::button_sending(tree, vornikel::CopyPreset{});
  ASSERT_NE(copy, nullptr);
  editor.runtime().click_at(copy->facts.bounds.center());
  EXPECT_NE(editor.runtime().describe().find_text("Copy failed: no owner"), nullptr);
  // One millisecond past the four seconds. Moving the clock does not update the editor by itself;
  // the tick that follows makes it notice that the time is up.
  editor.fixture().clock.advance(std::chrono::milliseconds(4001));
  editor.runtime().change_tick();
  EXPECT_EQ(editor.runtime().describe().find_text("Copy failed: no owner"), nullptr);
}

}  // namespace
