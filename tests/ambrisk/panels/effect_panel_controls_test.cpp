// The blocks the effect panels are built of: the LFO shape icons, the sync well, the pick-list edit and
// the "Model" picker.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "ambrisk/panels/lfo_shape_selector.h"
#include "ambrisk/panels/model_picker.h"
#include "ambrisk/panels/option_param_edit.h"
#include "ambrisk/panels/sync_toggle.h"
#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/panels/effects_fixture.h"
#include "tests/support/editor/gesture_balance.h"

namespace ambrisk {
namespace {

using toolkit::Description;

// The phase counts whole cycles, so 0.25 is a quarter of the way through the wave.
struct WaveCase {
  std::uint8_t shape;
  float phase;
  float value;
};

class LfoShapeWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(LfoShapeWave, IsATriangleForShapeOneAndASineOtherwise) {
  EXPECT_NEAR(lfo_shape_wave(GetParam().shape, GetParam().phase), GetParam().value, 1e-6f);
}

// The triangle climbs to 1 at a quarter cycle, crosses zero at a half and reaches -1 at three
// quarters. Phase 1.25 wraps round to 0.25, and the unknown shape 7 falls back to the sine.
INSTANTIATE_TEST_SUITE_P(Shapes, LfoShapeWave,
                         ::testing::Values(WaveCase{1, 0.0f, 0.0f}, WaveCase{1, 0.125f, 0.5f}, WaveCase{1, 0.25f, 1.0f},
                                           WaveCase{1, 0.5f, 0.0f}, WaveCase{1, 0.75f, -1.0f}, WaveCase{1, 1.25f, 1.0f},
                                           WaveCase{0, 0.25f, 1.0f}, WaveCase{0, 0.75f, -1.0f},
                                           WaveCase{7, 0.25f, 1.0f}));

TEST(LfoShapePreview, GivesOneWaveIconPerShapeInOrder) {
  // Asks for shape 1 before shape 0, so a result sorted by number would fail.
  const std::vector<SegmentOption> options = lfo_shape_preview({1, 0});
  ASSERT_EQ(options.size(), 2u);
  const WaveOption& triangle = std::get<WaveOption>(options[0]);
  const WaveOption& sine = std::get<WaveOption>(options[1]);
  // An eighth of a cycle tells the waves apart: the triangle is at 0.5 and the sine at 0.7071. At
  // a quarter both would be 1.
  EXPECT_NEAR(triangle.wave(0.125f), 0.5f, 1e-6f);
  EXPECT_NEAR(sine.wave(0.125f), 0.70710677f, 1e-6f);
}

TEST(SyncBoxStyle, IsAWellDarkeningToItsTopEdge) {
  const toolkit::BoxLook look = sync_box_style(toolkit::Theme{});
  EXPECT_EQ(look.text_color, TEXT_MUTED);
  // The darker colour sits at the very top and blends into the well colour over the first 15% of
  // the height; below that the fill is even.
  EXPECT_EQ(look.background, toolkit::Background(vertical_gradient(
                                 {{0.0f, {0.024705881f, 0.026470587f, 0.03f, 1.0f}}, {0.15f, SURFACE_WELL}})));
  EXPECT_EQ(look.border, toolkit::Border::rounded(8.0f));
  EXPECT_EQ(look.shadow, toolkit::Shadow{});
}

TEST(OptionParamEdit, SetsTheOptionsValueInOneGesture) {
  ambrisk_test::EffectsParams params;
  framework::IntParameter& axis = params.fx.fx_pad[0].x;
  // The option is a plain value, and the edit carries a normalized one, so the parameter's own
  // range does the conversion.
  EXPECT_EQ(option_param_edit(axis, 2), ParamEdit::set_with_gesture(axis, axis.normalize(2.0f)));
  framework::EnumParameter& type = params.fx.reverb.type;
  // Option 2 is the last reverb type and therefore lands on 1.0, the top of the normalized scale.
  EXPECT_EQ(option_param_edit(type, 2), ParamEdit::set_with_gesture(type, 1.0f));
}

TEST(ModelPicker, APickSetsTheTypeInOneGesture) {
  ambrisk_test::EffectsParams params;
  test_support::FakeHost host;
  // The picker's message is already a ParamEdit, so the update function passes it on unchanged.
  // The view refers to params, which is declared earlier and outlives the runtime.
  toolkit::HeadlessRuntime<ambrisk_test::ViewProgram, ParamEdit> app(
      ambrisk_test::view_program<ParamEdit>(
          host, [&params] { return model_picker(params.fx.delay.type, DELAY_MODE_TEXTS, ACCENT); },
          [](const ParamEdit& e) { return e; }),
      {300.0f, 300.0f});
  // Two trees are needed: the closed one locates the list, and the menu rows appear only in the
  // one taken after the click.
  const Description closed = app.describe();
  app.click_at(closed.find_kind("ChoiceList").front()->facts.bounds.center());
  const Description open = app.describe();
  std::vector<std::string> rows;
  toolkit::Point tape;
  for (const Description* row : open.find_kind("MenuRow")) {
    // Each row's first text is its caption. The row's centre is copied out while looping, ready
    // for the click below.
    rows.push_back(row->facts.texts.front());
    if (rows.back() == "Tape") tape = row->facts.bounds.center();
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Digital", "Ping-Pong", "Tape", "BBD"}));
  app.click_at(tape);
  // The stored value is the row's position in the list: "Tape" is third, so 2.
  EXPECT_EQ(params.fx.delay.type.value(), 2);
  EXPECT_EQ(host.calls().size(), 3u);
  EXPECT_TRUE(test_support::gestures_balanced(host.calls()));
}

}  // namespace
}  // namespace ambrisk
