// The effect panels built by effect_panel_view and driven headless.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "ambrisk/panels/effect_controls.h"
#include "ambrisk/panels/effect_visuals.h"
#include "ambrisk/panels/model_picker.h"
#include "ambrisk/panels/picklist_panel.h"
#include "ambrisk/panels/sync_toggle.h"
#include "ambrisk/widgets/rotary/rotary_view.h"
#include "drevolt/params/fx/fx_panel.h"
#include "tests/ambrisk/panels/effect_panel_fixture.h"

namespace ambrisk_test {
namespace {

using ambrisk::ParamEdit;
using drevolt::FxKind;
using toolkit::Description;

// Listed by hand: a new effect kind has to be added here before the loop over all panels covers
// it.
constexpr FxKind kAllKinds[] = {FxKind::Filter, FxKind::Distortion, FxKind::Chorus, FxKind::Flanger,
                                FxKind::Delay,  FxKind::Reverb,     FxKind::EQ,     FxKind::Rotary};

// Compares whole texts, so "Mid" is not satisfied by "Mid gain".
bool contains(const std::vector<std::string>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The "Sync" button of the panel.
const Description& sync_button(const Description& tree) {
  // The result refers into the given tree, which has to outlive its use. If there is no such
  // button, the test is marked as failed and the root is returned, so that the caller still has a
  // valid node.
  for (const Description* button : tree.find_kind("PushButton")) {
    if (button->find_text("Sync")) return *button;
  }
  ADD_FAILURE() << "no Sync button";
  return tree;
}

TEST_F(EffectPanel, ASyncedChorusShowsTheQuarterNoteRateAndTheDivisionKnob) {
  params_.fx.chorus.sync.set_plain(5.0f);  // 1/4
  // The free rate is set to a value that differs from the synced one, so the result shows which of
  // the two was used.
  params_.fx.chorus.rate.set_plain(0.3f);
  // A quarter note at 120 beats per minute comes twice a second, hence 2 Hz; the knob's 0.3 plays
  // no part.
  EXPECT_FLOAT_EQ(ambrisk::chorus_settings(params_.fx.chorus, live(), ambrisk::ACCENT).rate_hz, 2.0f);
  run(FxKind::Chorus);
  // The division knob is the panel's own; only the depth goes to the modulation decoration.
  EXPECT_EQ(handed_knobs_, (std::vector<HandedKnob>{{7, "Depth"}}));
  EXPECT_TRUE(contains(drawn_texts(), "Rate"));
  // Lit: a press turns sync off.
  const std::optional<ParamEdit> press = toolkit::message_of<ParamEdit>(sync_button(app_->describe()));
  // Zero is the free setting, so the edit from a lit button goes back to it whatever division was
  // chosen.
  EXPECT_EQ(press, ParamEdit::set_with_gesture(params_.fx.chorus.sync, 0.0f));
}

TEST_F(EffectPanel, AFreeChorusHandsItsRateKnobToTheDecoration) {
  run(FxKind::Chorus);
  // Without sync the rate knob is back in the panel and passes through the decoration with index
  // 6, ahead of the depth. The synced test above sees the depth alone.
  EXPECT_EQ(handed_knobs_, (std::vector<HandedKnob>{{6, "Rate"}, {7, "Depth"}}));
}

TEST_F(EffectPanel, SyncTurnsOnAtAQuarterAndOffFromAnyDivisionInOnePress) {
  drevolt::ChorusParams& chorus = params_.fx.chorus;
  auto& app = run(FxKind::Chorus);
  // Looks the button up again for every press, so each click uses the layout of the current panel.
  const auto press_sync = [&] { app.click_at(sync_button(app.describe()).facts.bounds.center()); };
  press_sync();
  EXPECT_EQ(chorus.sync.value(), 5);
  press_sync();
  EXPECT_EQ(chorus.sync.value(), 0);
  // This write goes past the host and adds no call, which is why the total below comes from the
  // three presses alone.
  chorus.sync.set_plain(7.0f);  // 1/8D, as the division knob leaves it
  app.change_tick();
  run(FxKind::Chorus);
  press_sync();
  EXPECT_EQ(chorus.sync.value(), 0);
  EXPECT_EQ(host_.calls().size(), 9u);  // three whole gestures
}

TEST(SyncDivision, ValuesOutsideOneToTwelveCountAsFree) {
  // Sixteen entries give plain values 0 to 15, so the test can reach past the twelve divisions.
  framework::EnumParameter wide("Wide sync", 0, std::vector<std::string>(16, "d"), std::vector<std::string>(16, "d"));
  // Covers both ends of the valid range, 1 and 12, and the first value on either side of it, 0 and
  // 13.
  for (const auto& [value, division] : {std::pair{0.0f, 0}, {1.0f, 1}, {12.0f, 12}, {13.0f, 0}, {15.0f, 0}}) {
    wide.set_plain(value);
    EXPECT_EQ(ambrisk::sync_division(wide), division) << value;
  }
  // The parameter still holds 15 from the last pass of the loop. It is not zero, yet it counts as
  // free, so the button below must offer to turn sync on.
  EXPECT_FALSE(ambrisk::is_synced(wide));
  // Off, so a press turns sync on at a quarter note.
  test_support::FakeHost host;
  toolkit::HeadlessRuntime<ViewProgram, ParamEdit> app(
      view_program<ParamEdit>(
          host, [&wide] { return ambrisk::sync_toggle(wide); }, [](const ParamEdit& e) { return e; }),
      {200.0f, 100.0f});
  const Description tree = app.describe();
  // The division is normalized by this parameter itself, because its range has more steps than a
  // list of twelve divisions.
  EXPECT_EQ(toolkit::message_of<ParamEdit>(sync_button(tree)), ParamEdit::set_with_gesture(wide, wide.normalize(5.0f)));
}

TEST_F(EffectPanel, ARouteOnTheDriveBendsTheTransferCurve) {
  run(FxKind::Distortion);
  // The reference curve has to be drawn before the route exists; the panel is built anew below to
  // compare with it.
  const std::vector<toolkit::Point> plain = app_->draw().stroke_points();
  // Slot index 1 is the second slot, and target 6 is the drive, knob 3. The offset of 0.6 set next
  // stands for what the engine would report at that moment.
  route(1, drevolt::ModSource::ModWheel, 6, 0.8f);
  params_.target_values[6] = 0.6f;
  const ambrisk::DistortionSettings bent = ambrisk::distortion_settings(params_.fx.dist, live(), ambrisk::ACCENT);
  // The live value is normalized and is turned back into the drive's own unit. Reading the
  // optional directly relies on the route set above, since a knob without one gives an empty
  // result.
  EXPECT_FLOAT_EQ(bent.shaper.drive, params_.fx.dist.drive.unnormalize(*live()(3)));
  EXPECT_GT(bent.shaper.drive, params_.fx.dist.drive.value());
  run(FxKind::Distortion);
  EXPECT_NE(app_->draw().stroke_points(), plain);
}

TEST_F(EffectPanel, NoPanelHasAMixKnob) {
  for (FxKind kind : kAllKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::vector<drevolt::FxPanelRow> rows = drevolt::fx_panel_params(params_.fx, kind);
    // Every effect does have a "Mix" row, which is asserted first. Otherwise a missing knob would
    // prove nothing, and the iterator could not be read.
    const auto mix = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.label == "Mix"; });
    ASSERT_NE(mix, rows.end());
    for (const ambrisk::EffectControl& control : ambrisk::effect_controls(params_.fx, kind)) {
      if (const auto* knob = std::get_if<ambrisk::KnobControl>(&control)) {
        // Compares parameter addresses, so a mix knob under another caption would be caught as
        // well.
        EXPECT_NE(knob->parameter, mix->parameter);
      }
    }
    run(kind);
    EXPECT_FALSE(contains(drawn_texts(), "Mix"));
  }
}

TEST_F(EffectPanel, TheEqMidKnobReadsMidBesideTheAxisOptionMidFreq) {
  run(FxKind::EQ);
  const std::vector<std::string> texts = drawn_texts();
  // The captions are matched whole: the knob must read "Mid", while the pad's option for the same
  // effect reads "Mid freq".
  for (const char* caption : {"Low cut", "Low", "Low gain", "Mid", "Mid gain", "Q", "High", "High gain", "High cut"}) {
    EXPECT_TRUE(contains(texts, caption)) << caption;
  }
  // The X list, below the pad, shows the first row.
  const Description tree = app_->describe();
  const std::vector<const Description*> lists = tree.find_kind("ChoiceList");
  // The pad has two lists, Y first and X second, so index 1 is the X axis.
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1]->facts.texts.front(), "Mid freq");
}

// The visual's frame: the first box of the panel, with no padding.
toolkit::Rect visual_bounds(const Description& tree) { return tree.find_kind("BoxFrame").front()->facts.bounds; }

TEST_F(EffectPanel, ARotaryPanelWithoutMetersStillBuildsAndDragsItsMicrophones) {
  meters_.reset();
  auto& app = run(FxKind::Rotary);
  EXPECT_FALSE(app.draw().stroke_points().empty());
  drevolt::RotaryParams& rotary = params_.fx.rotary;
  // Works out where the microphones are from the current parameters and the frame of the visual,
  // so the drag starts on one of them without fixed coordinates.
  const ambrisk::RotaryPlacement placement{rotary.dist.value(), rotary.spread.value()};
  const toolkit::Point mic =
      ambrisk::rotary_microphones(placement, ambrisk::rotary_scene(placement, visual_bounds(app.describe())))[1];
  // Taken before the drag, because the drag changes the parameter in place. Moving the microphone
  // 20 pixels to the right has to increase the distance.
  const float before = rotary.dist.value();
  app.drag(mic, {mic.x + 20.0f, mic.y}, 4);
  EXPECT_GT(rotary.dist.value(), before);
}

TEST_F(EffectPanel, ASyncedDelayHasNoEchoPointWhileItsCutPointsStillDrag) {
  drevolt::DelayParams& delay = params_.fx.delay;
  // Checks the free delay first: it has an echo point, so its absence below is due to sync.
  EXPECT_TRUE(ambrisk::delay_taps(delay, live(), ambrisk::ACCENT).echo_params);
  delay.sync.set_plain(5.0f);
  const ambrisk::DelayTaps taps = ambrisk::delay_taps(delay, live(), ambrisk::ACCENT);
  EXPECT_FALSE(taps.echo_params);
  // One beat lasts 60 / 120 = 0.5 seconds.
  EXPECT_FLOAT_EQ(taps.delay_time, 0.5f);  // a quarter note at 120
  auto& app = run(FxKind::Delay);
  // The handle positions depend on the layout, and the layout on the frame of the visual, so the
  // panel must be running before they can be computed.
  const std::vector<toolkit::Point> points = taps.handle_points(taps.taps_layout(visual_bounds(app.describe())));
  ASSERT_EQ(points.size(), 2u);  // the low and high cut
  const float low_cut = delay.lcut.value();
  app.drag(points[0], {points[0].x + 40.0f, points[0].y}, 4);
  EXPECT_GT(delay.lcut.value(), low_cut);
  // Dragging a cut point must leave the division as it was.
  EXPECT_EQ(delay.sync.value(), 5);
}

TEST_F(EffectPanel, TheFlangerXListNeverOffersTheYRowAndAPickIsOneGesture) {
  drevolt::FxPadParams& pad = params_.fx.fx_pad[static_cast<std::size_t>(FxKind::Flanger)];
  // The axes store row numbers: X is on row 0, "Time", and Y on row 1, "Feedback".
  pad.x.set_plain(0.0f);
  pad.y.set_plain(1.0f);
  auto& app = run(FxKind::Flanger, {620.0f, 640.0f});
  const Description tree = app.describe();
  const std::vector<const Description*> lists = tree.find_kind("ChoiceList");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0]->facts.texts.front(), "Feedback");  // Y
  EXPECT_EQ(lists[1]->facts.texts.front(), "Time");      // X
  app.click_at(lists[1]->facts.bounds.center());
  std::vector<std::string> offered;
  // Points into the menu tree, so that tree is kept in a local until the click is done.
  const Description* rate = nullptr;
  const Description menu = app.describe();
  for (const Description* row : menu.find_kind("MenuRow")) {
    offered.push_back(row->facts.texts.front());
    if (row->facts.texts.front() == "Rate") rate = row;
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"Time", "Rate", "Depth", "Mix", "Phase", "Damp"}));
  ASSERT_NE(rate, nullptr);
  app.click_at(rate->facts.bounds.center());
  // The stored value is the row number and not the position in the menu. "Rate" is second in the
  // menu, at position 1, but its row is 2 because "Feedback", row 1, was left out.
  EXPECT_EQ(pad.x.value(), 2);
  ASSERT_EQ(host_.calls().size(), 3u);
  EXPECT_EQ(host_.calls()[0].kind, test_support::GestureCall::Begin);
  // The edit has to go to the X axis, whose list was opened, and not to Y.
  EXPECT_EQ(host_.calls()[0].parameter, &pad.x);
}

TEST_F(EffectPanel, TheAxisValueTextBesideTheListFollowsTheRoute) {
  drevolt::FxPadParams& pad = params_.fx.fx_pad[static_cast<std::size_t>(FxKind::Chorus)];
  pad.x.set_plain(0.0f);  // Rate
  params_.fx.chorus.rate.set_plain(1.0f);
  // Target 9 is the chorus rate, knob 6.
  route(0, drevolt::ModSource::Lfo1, 9, 0.5f);
  params_.target_values[9] = 0.25f;
  run(FxKind::Chorus);
  const drevolt::FxPanelRow rate_row = drevolt::fx_panel_params(params_.fx, FxKind::Chorus)[0];
  const std::string moved = ambrisk::pad_row_value_text(live(), rate_row);
  EXPECT_NE(app_->describe().find_text(moved), nullptr);
  // The text for the rate's own 1.0. It must be gone from the whole tree, because the panel shows
  // the live value while a route moves the rate.
  const std::string own = params_.fx.chorus.rate.value_text(1.0f) + params_.fx.chorus.rate.unit();
  EXPECT_EQ(app_->describe().find_text(own), nullptr);
}

TEST(ModelPicker, ATypeBeyondTheTextsShowsTheFirst) {
  // Six types against the four delay texts, so value 4 is valid for the parameter but has no text
  // of its own.
  framework::EnumParameter type("Type", 0, std::vector<std::string>(6, "t"), std::vector<std::string>(6, "t"));
  type.set_plain(4.0f);
  test_support::FakeHost host;
  toolkit::HeadlessRuntime<ViewProgram, ParamEdit> app(
      view_program<ParamEdit>(
          host, [&type] { return ambrisk::model_picker(type, ambrisk::DELAY_MODE_TEXTS, ambrisk::ACCENT); },
          [](const ParamEdit& e) { return e; }),
      {300.0f, 200.0f});
  const Description tree = app.describe();
  ASSERT_EQ(tree.find_kind("ChoiceList").size(), 1u);
  EXPECT_EQ(tree.find_kind("ChoiceList").front()->facts.texts.front(), "Digital");
  EXPECT_NE(tree.find_text("Model"), nullptr);
}

TEST_F(EffectPanel, TheAxisValueTextFollowsTheLiveValue) {
  const std::vector<drevolt::FxPanelRow> rows = drevolt::fx_panel_params(params_.fx, FxKind::Chorus);
  ASSERT_EQ(rows[0].label, "Rate");
  params_.fx.chorus.rate.set_plain(1.0f);
  // With no route aimed at the rate there is no live value, and the text falls back to the
  // parameter's own.
  const std::string own = ambrisk::pad_row_value_text(live(), rows[0]);
  EXPECT_EQ(own, params_.fx.chorus.rate.value_text(1.0f) + params_.fx.chorus.rate.unit());
  route(0, drevolt::ModSource::Lfo1, 9, 0.5f);
  params_.target_values[9] = 0.25f;
  const std::string moved = ambrisk::pad_row_value_text(live(), rows[0]);
  EXPECT_NE(moved, own);
  // The expected text takes the same path by hand: the live value of knob 6 is normalized, turned
  // into a plain rate, formatted, and followed by the unit.
  EXPECT_EQ(moved, params_.fx.chorus.rate.value_text(params_.fx.chorus.rate.unnormalize(*live()(6))) +
                       params_.fx.chorus.rate.unit());
  // Modulation changes what is shown and leaves the stored parameter alone.
  EXPECT_EQ(params_.fx.chorus.rate.value(), 1.0f);
}

TEST(PadAxisOptions, TheFlangerXListLeavesOutTheYRow) {
  EffectsParams params;
  const std::vector<drevolt::FxPanelRow> rows = drevolt::fx_panel_params(params.fx, FxKind::Flanger);
  ASSERT_EQ(rows[1].label, "Feedback");
  // The second argument is the row the other axis holds, here 1, "Feedback", so one option fewer
  // than there are rows comes back.
  const std::vector<ambrisk::PadAxisOption> options = ambrisk::pad_axis_options(rows, 1);
  EXPECT_EQ(options.size(), rows.size() - 1);
  for (const ambrisk::PadAxisOption& option : options) EXPECT_NE(option.label, "Feedback");
  // An option carries its row number next to its label, so a pick can be stored without counting
  // the gaps in the list.
  EXPECT_EQ(options.front(), (ambrisk::PadAxisOption{"Time", 0}));
}

}  // namespace
}  // namespace ambrisk_test
