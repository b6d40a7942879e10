// What the controls and the tone plot tell a description: kind, label, colours and the disabled mark.
#include "ambrisk/widgets/control_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/segmented/segmented.h"
#include "ambrisk/widgets/sliders/drawbar_slider.h"
#include "ambrisk/widgets/toggles/toggle_switch.h"
#include "ambrisk/widgets/tone_curves/tone_curves.h"
#include "tests/support/editor/test_parameters.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/stack.h"

namespace ambrisk {
namespace {

using toolkit::Description;
using toolkit::LengthRule;

// The program keeps no state of its own; what the view shows comes from the captured parameters.
struct Nothing {};

// The view holds p by reference, so the parameters must outlive the application; the tests declare
// them first. The update drops every edit, so nothing sent by a control can change what is
// described.
toolkit::Application<Nothing, ParamEdit> controls_view(test_support::TestParameters& p, bool disabled) {
  return {
      [] {
        return std::pair{Nothing{}, toolkit::Task<ParamEdit>::none()};
      },
      [](Nothing&, ParamEdit) { return toolkit::Task<ParamEdit>::none(); },
      [&p, disabled](const Nothing&) {
        Knob knob(p.linear);
        knob.label = "Gain";
        knob.disabled = disabled;
        DrawbarSlider drawbar(p.stepped);
        drawbar.label = "~";
        drawbar.accent = ACCENT;
        drawbar.cap_color = ACCENT_PINK;
        drawbar.width = LengthRule::fixed(40.0f);
        drawbar.height = LengthRule::fixed(120.0f);
        drawbar.disabled = disabled;
        ToggleSwitch toggle(p.toggle, "On", ACCENT_GREEN);
        toggle.disabled = disabled;
        // The disabled flag is not passed on to this control, which is why the disabled test
        // leaves it out of its list.
        SegmentedControl segments(p.integer);
        // The middle option is a drawn wave without text. It is still described, as an empty
        // string, so the texts keep the positions of the options.
        segments.options = {std::string("a"), WaveOption{[](float) { return 0.0f; }}, std::string("c")};
        segments.width = LengthRule::fixed(90.0f);
        ToneCurves<ParamEdit> plot({{{0.0f, 1.0f}, "C2", ACCENT_BLUE}, {{0.0f, 1.0f}, "C3", ACCENT_TEAL}});
        // Filled by moving each control in; a braced initialiser list would copy its elements.
        std::vector<toolkit::Element<ParamEdit>> row;
        row.push_back(std::move(knob));
        row.push_back(std::move(drawbar));
        row.push_back(std::move(toggle));
        row.push_back(std::move(segments));
        row.push_back(std::move(plot).width(LengthRule::fixed(100.0f)).height(LengthRule::fixed(60.0f)));
        return toolkit::Element<ParamEdit>(toolkit::HStack<ParamEdit>(std::move(row)));
      },
      [](const Nothing&) { return toolkit::Subscription<ParamEdit>::none(); },
  };
}

// Returns a reference into the tree, so the caller has to keep the description in a local while
// using it. A missing kind or a duplicate is reported here with its name, and the test goes on.
const Description& only(const Description& tree, std::string_view kind) {
  const std::vector<const Description*> nodes = tree.find_kind(kind);
  EXPECT_EQ(nodes.size(), 1u) << kind;
  // Static, so that the reference returned for a missing kind stays valid; its empty facts then
  // fail the caller's comparisons instead of crashing them.
  static const Description missing;
  return nodes.empty() ? missing : *nodes.front();
}

TEST(ControlFacts, EachControlNamesItsKindLabelAndColours) {
  test_support::TestParameters parameters;
  toolkit::HeadlessRuntime<Nothing, ParamEdit> app(controls_view(parameters, false));
  const Description tree = app.describe();
  EXPECT_EQ(only(tree, "Knob").facts.texts, (std::vector<std::string>{"Gain"}));
  // The view sets no colour on the knob, so this is the accent it has by default.
  EXPECT_EQ(only(tree, "Knob").facts.colors, (std::vector<toolkit::Color>{ACCENT}));
  EXPECT_EQ(only(tree, "DrawbarSlider").facts.texts, (std::vector<std::string>{"~"}));
  // Order matters: the accent comes first, then the cap colour.
  EXPECT_EQ(only(tree, "DrawbarSlider").facts.colors, (std::vector<toolkit::Color>{ACCENT, ACCENT_PINK}));
  EXPECT_EQ(only(tree, "DrawbarSlider").facts.bounds.height, 120.0f);
  EXPECT_EQ(only(tree, "ToggleSwitch").facts.texts, (std::vector<std::string>{"On"}));
  EXPECT_EQ(only(tree, "ToggleSwitch").facts.colors, (std::vector<toolkit::Color>{ACCENT_GREEN}));
  EXPECT_EQ(only(tree, "SegmentedControl").facts.texts, (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(only(tree, "SegmentedControl").facts.bounds.width, 90.0f);
  // One label and one colour per curve, in the order the curves were given.
  EXPECT_EQ(only(tree, "ToneCurves").facts.texts, (std::vector<std::string>{"C2", "C3"}));
  EXPECT_EQ(only(tree, "ToneCurves").facts.colors, (std::vector<toolkit::Color>{ACCENT_BLUE, ACCENT_TEAL}));
  for (const char* kind : {"Knob", "DrawbarSlider", "ToggleSwitch", "SegmentedControl"}) {
    EXPECT_FALSE(facts_disabled(only(tree, kind).facts)) << kind;
  }
}

TEST(ControlFacts, ADisabledControlSaysSoAfterItsLabel) {
  test_support::TestParameters parameters;
  toolkit::HeadlessRuntime<Nothing, ParamEdit> app(controls_view(parameters, true));
  const Description tree = app.describe();
  for (const char* kind : {"Knob", "DrawbarSlider", "ToggleSwitch"}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(facts_disabled(only(tree, kind).facts));
    // The label and the disabled mark. Counting them shows that the mark is added to the label and
    // does not replace it.
    EXPECT_EQ(only(tree, kind).facts.texts.size(), 2u);
  }
}

}  // namespace
}  // namespace ambrisk
