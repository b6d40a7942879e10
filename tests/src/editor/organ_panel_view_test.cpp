// The organ page laid out headless inside the whole editor, at the base size and at 1.75: the fixed
// widths and heights, the gaps that follow the scale, which controls each model shows and greys, the
// model switch, the readouts' colours, and clicks that reach the host as gestures.
#include "src/editor/organ_panel_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ambrisk/widgets/control_facts.h"
#include "ambrisk/widgets/looks/palette.h"
#include "src/editor/organ_blocks.h"
#include "src/editor/vornikel_gui.h"
#include "tests/src/editor/organ_page_probe.h"

namespace {

using toolkit::Description;
using toolkit::LengthRule;
using toolkit::Rect;
using vornikel::EditorMessage;
using vornikel_test::control;
using vornikel_test::HeadlessEditor;
using vornikel_test::path_to;

// The tests open the whole editor headless at a window size, set parameters, and read the organ
// page back from its description, its drawn texts or the calls that reach the host. Parameters set
// directly show up only after refreshed(), which returns the new tree; a click goes through the
// runtime, and describe() then gives the current page. Nodes are found by caption, kind, size rule
// or message, and the pointers found belong to one tree, so that tree has to stay alive while they
// are used. Model value 0 is Continental and 1 is Compact.
struct SizeCase {
  float width;
  float height;
  float scale;
};

float right(const Rect& r) { return r.x + r.width; }

// The frame above a panel's caption whose width rule is fixed at `width`.
const Description* fixed_frame_above(const Description& tree, const std::string& caption, float width) {
  // The path ends at the first text node, depth first, that carries the caption. Walking it from
  // the root returns the outermost frame with the wanted width, so an inner frame of equal width
  // would not be chosen.
  const std::vector<const Description*> path = path_to(tree, [&](const Description& node) {
    return node.facts.kind == "TextLabel" && !node.facts.texts.empty() && node.facts.texts.front() == caption;
  });
  for (const Description* node : path) {
    if (node->facts.kind == "BoxFrame" && node->facts.rules && node->facts.rules->width == LengthRule::fixed(width)) {
      return node;
    }
  }
  // The failure is recorded here but does not stop the test, so callers assert the pointer before
  // they use it.
  ADD_FAILURE() << "no frame " << width << " wide above " << caption;
  return nullptr;
}

// Picks nodes by the height they ask for, not the height they got, which lets a test check the
// laid-out height separately.
std::vector<const Description*> with_height_rule(const Description& tree, std::string_view kind, float height) {
  std::vector<const Description*> nodes;
  for (const Description* node : tree.find_kind(kind)) {
    if (node->facts.rules && node->facts.rules->height == LengthRule::fixed(height)) nodes.push_back(node);
  }
  return nodes;
}

// Measures from the right edge of the left node to the left edge of the right one, so swapped
// arguments or overlapping nodes give a negative number.
float gap_between(const Description& left, const Description& right_node) {
  return right_node.facts.bounds.x - right(left.facts.bounds);
}

// Runs the layout test once per window size; the expected scale travels with the size.
class OrganPageLayout : public ::testing::TestWithParam<SizeCase> {};

TEST_P(OrganPageLayout, FixedSizesStayWhileTheScaledGapsGrow) {
  const SizeCase c = GetParam();
  for (const int model : {0, 1}) {
    SCOPED_TRACE(model);
    HeadlessEditor page({c.width, c.height});
    // The model has to be set before refreshed(), since the tree returned is the one the lookups
    // below read.
    page.params().model.set_plain(static_cast<float>(model));
    const Description tree = page.refreshed();

    const Description* vibrato = fixed_frame_above(tree, "VIBRATO", 184.0f);
    const Description* output = fixed_frame_above(tree, "OUTPUT", 176.0f);
    const Description* tone = fixed_frame_above(tree, "TONE", 260.0f);
    // Everything below dereferences these three, so a missing panel ends the test here.
    ASSERT_TRUE(vibrato && output && tone);
    EXPECT_EQ(vibrato->facts.bounds.width, 184.0f);
    EXPECT_EQ(output->facts.bounds.width, 176.0f);
    EXPECT_EQ(tone->facts.bounds.width, 260.0f);
    // The tone panel is the rightmost, so its right edge meeting the window's width shows that the
    // page fills it.
    EXPECT_EQ(right(tone->facts.bounds), c.width) << "the page takes the whole width";

    // A fixed height of 112 singles out the bottom row among the stacks; a second stack with that
    // height would make this lookup ambiguous, hence the count.
    const std::vector<const Description*> bottom = with_height_rule(tree, "HStack", 112.0f);
    ASSERT_EQ(bottom.size(), 1u);
    const Description& row = *bottom.front();
    EXPECT_EQ(row.facts.bounds.height, 112.0f);
    ASSERT_EQ(row.children.size(), 3u);
    // The gaps between panels are a fixed 3 pixels and do not follow the scale, unlike the gaps
    // between controls further down.
    EXPECT_EQ(gap_between(row.children[0], row.children[1]), 3.0f);
    EXPECT_EQ(gap_between(row.children[1], row.children[2]), 3.0f);
    EXPECT_EQ(tone->facts.bounds.x - right(row.facts.bounds), 3.0f);
    // The middle panel of the bottom row is the one with the octave control.
    EXPECT_NE(row.children[1].find_text("OCTAVE"), nullptr);

    // Five panels, each with a header strip 21 high at every scale.
    const std::vector<const Description*> strips = with_height_rule(tree, "BoxFrame", 21.0f);
    EXPECT_EQ(strips.size(), 5u);
    for (const Description* strip : strips) EXPECT_EQ(strip->facts.bounds.height, 21.0f);

    const Description& on = control(tree, "ToggleSwitch", "On");
    // The On switch is in both models' vibrato panels, but its neighbour differs: a knob in
    // Continental, a second switch in Compact.
    if (model == 0) {
      // At 1.75 the expected gap is 17.5, which std::round takes away from zero to 18; the 8 pixel
      // gap becomes 14 and the 6 pixel gaps 10.5, so 11.
      EXPECT_EQ(gap_between(on, control(tree, "Knob", "Speed")), std::round(10.0f * c.scale));
      EXPECT_EQ(gap_between(control(tree, "DrawbarSlider", "16'"), control(tree, "DrawbarSlider", "8'")),
                std::round(8.0f * c.scale));
    } else {
      EXPECT_EQ(gap_between(on, control(tree, "ToggleSwitch", "Fast")), std::round(6.0f * c.scale));
      EXPECT_EQ(gap_between(control(tree, "ToggleSwitch", "Bass 16'"),
                            control(tree, "ToggleSwitch", "Strings 16'\nFlute 8'")),
                std::round(6.0f * c.scale));
    }
    // Tuning and Click stand side by side in both models, so this check sits outside the branch.
    EXPECT_EQ(gap_between(control(tree, "Knob", "Tuning"), control(tree, "Knob", "Click")), std::round(6.0f * c.scale));
  }
}

// The large case is the base window times 1.75 in both directions: 900 to 1575 and 580 to 1015.
// The editor is given only the size; the scale in the case is what the layout is expected to
// derive from it.
INSTANTIATE_TEST_SUITE_P(BaseAndLarge, OrganPageLayout,
                         ::testing::Values(SizeCase{900.0f, 580.0f, 1.0f}, SizeCase{1575.0f, 1015.0f, 1.75f}));

TEST(OrganPage, EachModelShowsItsOwnControls) {
  HeadlessEditor page({900.0f, 580.0f});
  // No model is set first, so this also relies on Continental being the default.
  Description tree = page.runtime().describe();
  EXPECT_NE(tree.find_text("SLIDERS"), nullptr);
  EXPECT_EQ(tree.find_kind("DrawbarSlider").size(), 6u);
  // The first two are the vibrato knobs, Speed and Depth, which Compact replaces with switches.
  EXPECT_EQ(tree.find_kind("Knob").size(), 2u + 5u + 3u);
  const std::vector<const Description*> continental_plots = tree.find_kind("ToneCurves");
  ASSERT_EQ(continental_plots.size(), 1u);
  EXPECT_EQ(continental_plots[0]->facts.texts, (std::vector<std::string>{"~ flute", "M reed"}));

  page.params().model.set_plain(1.0f);
  // Assigning the new tree ends the old one, so continental_plots must not be read past this
  // point.
  tree = page.refreshed();
  EXPECT_NE(tree.find_text("VOICES"), nullptr);
  EXPECT_TRUE(tree.find_kind("DrawbarSlider").empty());
  // Three vibrato switches (On, Fast, Heavy), seven voice tabs and five Booster tabs.
  EXPECT_EQ(tree.find_kind("ToggleSwitch").size(), 3u + 7u + 5u);
  EXPECT_EQ(tree.find_kind("Knob").size(), 3u + 4u);
  const std::vector<const Description*> compact_plots = tree.find_kind("ToneCurves");
  ASSERT_EQ(compact_plots.size(), 2u);
  EXPECT_EQ(compact_plots[0]->facts.texts, (std::vector<std::string>{"C2", "C3", "C4", "C5", "C6", "C7"}));
  EXPECT_EQ(compact_plots[1]->facts.texts, (std::vector<std::string>{"Oboe", "Trumpet", "Strings"}));
  EXPECT_NE(tree.find_text("The mod wheel is the knee lever:\nit adds to Booster."), nullptr);
}

TEST(OrganPage, OnlyTheCompactValueBuildsTheCompactPage) {
  EXPECT_FALSE(vornikel::shows_compact_page(0));
  EXPECT_TRUE(vornikel::shows_compact_page(1));
  // Values outside the two models, above or below, fall back to the Continental page.
  EXPECT_FALSE(vornikel::shows_compact_page(2));
  EXPECT_FALSE(vornikel::shows_compact_page(-1));
}

TEST(OrganPage, VibratoOffGreysTheModelsVibratoControlsButNotTheSwitch) {
  struct Case {
    int model;
    const char* kind;
    const char* first;
    const char* second;
  };
  // Each model is tried with its own pair of vibrato controls, found by kind and label.
  for (const Case c : {Case{0, "Knob", "Speed", "Depth"}, Case{1, "ToggleSwitch", "Fast", "Heavy"}}) {
    SCOPED_TRACE(c.first);
    HeadlessEditor page({900.0f, 580.0f});
    page.params().model.set_plain(static_cast<float>(c.model));
    page.params().vib_on.set_plain(0.0f);
    Description tree = page.refreshed();
    EXPECT_TRUE(ambrisk::facts_disabled(control(tree, c.kind, c.first).facts));
    EXPECT_TRUE(ambrisk::facts_disabled(control(tree, c.kind, c.second).facts));
    // The On switch has to stay usable while vibrato is off, or it could not be turned back on
    // from the page.
    EXPECT_FALSE(ambrisk::facts_disabled(control(tree, "ToggleSwitch", "On").facts));

    // The same page is switched on again, so the greying is shown to follow the parameter and not
    // to be fixed.
    page.params().vib_on.set_plain(1.0f);
    tree = page.refreshed();
    EXPECT_FALSE(ambrisk::facts_disabled(control(tree, c.kind, c.first).facts));
    EXPECT_FALSE(ambrisk::facts_disabled(control(tree, c.kind, c.second).facts));
  }
}

TEST(OrganPage, TheOctaveControlHasFiveSegments) {
  HeadlessEditor page({900.0f, 580.0f});
  const Description tree = page.runtime().describe();
  const std::vector<const Description*> rows = tree.find_kind("SegmentedControl");
  // Continental has no other segmented control; Compact adds one for the bass, which comes before
  // this one.
  ASSERT_EQ(rows.size(), 1u);
  // The negative labels use the minus sign U+2212, not a hyphen, so a search for "-2" would miss
  // them.
  EXPECT_EQ(rows[0]->facts.texts, (std::vector<std::string>{"\u22122", "\u22121", "0", "+1", "+2"}));
}

// Finds the model buttons by the message they send instead of their label, so other push buttons
// are left out whatever they say. The order is that of the tree.
std::vector<const Description*> model_buttons(const Description& tree) {
  std::vector<const Description*> buttons;
  for (const Description* button : tree.find_kind("PushButton")) {
    const std::optional<EditorMessage> message = toolkit::message_of<EditorMessage>(*button);
    if (message && std::holds_alternative<vornikel::SetModel>(*message)) buttons.push_back(button);
  }
  return buttons;
}

// The weights the two model names are drawn in, Continental's first.
std::vector<toolkit::FontWeight> model_name_weights(HeadlessEditor& page) {
  std::vector<toolkit::FontWeight> weights;
  // Font weights are read from the drawn texts. The result follows the drawing order, so
  // Continental comes first only as long as it is drawn first.
  for (const toolkit::TextRecord& text : page.runtime().draw().texts()) {
    if (text.content == "Continental" || text.content == "Compact") weights.push_back(text.font.weight);
  }
  return weights;
}

TEST(OrganPage, TheModelSwitchShowsContinentalFirstAndOneActiveButton) {
  using toolkit::FontWeight;
  HeadlessEditor page({900.0f, 580.0f});
  const Description switch_tree = page.runtime().describe();
  const std::vector<const Description*> buttons = model_buttons(switch_tree);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_NE(buttons[0]->find_text("Continental"), nullptr);
  EXPECT_NE(buttons[1]->find_text("Compact"), nullptr);
  EXPECT_LT(buttons[0]->facts.bounds.x, buttons[1]->facts.bounds.x);
  EXPECT_EQ(buttons[0]->facts.bounds.height, 14.0f);
  // Each button carries the model value it sets, so the left to right order checked above also
  // fixes 0 before 1.
  EXPECT_EQ(toolkit::message_of<EditorMessage>(*buttons[0]), EditorMessage(vornikel::SetModel{0}));
  EXPECT_EQ(toolkit::message_of<EditorMessage>(*buttons[1]), EditorMessage(vornikel::SetModel{1}));
  // The active model's name is drawn in Medium and the other in Normal.
  EXPECT_EQ(model_name_weights(page), (std::vector<FontWeight>{FontWeight::Medium, FontWeight::Normal}));

  page.params().model.set_plain(1.0f);
  // The returned tree is not needed, but the call is: it brings the changed parameter into the
  // view before the texts are drawn again.
  page.refreshed();
  EXPECT_EQ(model_name_weights(page), (std::vector<FontWeight>{FontWeight::Normal, FontWeight::Medium}));
}

// Looks a text up and fails the test when it is absent, then returns an empty static node so that
// the caller's comparison still has something valid to read.
const Description& label(const Description& tree, const std::string& text) {
  const Description* node = tree.find_text(text);
  EXPECT_NE(node, nullptr) << text;
  static const Description missing;
  return node ? *node : missing;
}

TEST(OrganPage, AWarningLightsTheCaptionAndDimsTheSummary) {
  HeadlessEditor page({900.0f, 580.0f});
  // All six drawbars go to zero, so both voices, ~ and M, are down and the warning is due.
  for (auto& slider : page.params().sliders) slider.slider.set_plain(0.0f);
  Description tree = page.refreshed();
  EXPECT_EQ(label(tree, "0 0 0 0 \u00B7 0 0").facts.colors, (std::vector<toolkit::Color>{ambrisk::TEXT_DIM}));
  EXPECT_EQ(label(tree, "~ and M are both down: nothing sounds.").facts.colors,
            (std::vector<toolkit::Color>{ambrisk::ACCENT}));

  // Index 4 is the ~ drawbar, the first figure after the dot. Raising it alone ends the warning
  // although the four footages stay at zero.
  page.params().sliders[4].slider.set_plain(8.0f);
  tree = page.refreshed();
  EXPECT_EQ(label(tree, "0 0 0 0 \u00B7 8 0").facts.colors, (std::vector<toolkit::Color>{ambrisk::ACCENT}));
  EXPECT_EQ(label(tree, "16' 8' 4' IV \u00B7 ~ M").facts.colors, (std::vector<toolkit::Color>{ambrisk::TEXT_DIM}));
}

TEST(OrganPage, MtbOnRestsTheVoiceTabsButNotTheBoostersOrTheBass) {
  HeadlessEditor page({900.0f, 580.0f});
  vornikel::VornikelParams& params = page.params();
  params.model.set_plain(1.0f);
  // The indices are 0 for 16', 2 for 4', 3 for All Booster and 4 for MTB On. The 8' tab at index 1
  // is left at its default, up, and so is missing from the summary.
  for (const int booster : {0, 2, 3, 4}) params.mtbs[booster].mtb.set_plain(1.0f);
  const Description tree = page.refreshed();
  EXPECT_NE(tree.find_text("Booster 16' 4' \u00B7 All"), nullptr);
  EXPECT_NE(tree.find_text("MTB On: the Booster replaces the voice tabs."), nullptr);
  EXPECT_NE(tree.find_text("resting while MTB On is down"), nullptr);
  for (const char* tab : {"Bass 16'", "Strings 16'\nFlute 8'", "Oboe 8'", "Trumpet 8'", "Strings 8'\nFlute 4'",
                          "Piccolo 4'", "Strings 4'"}) {
    EXPECT_TRUE(ambrisk::facts_disabled(control(tree, "ToggleSwitch", tab).facts)) << tab;
  }
  // The Booster tabs choose what sounds while MTB On is down, so they must stay usable, as must
  // MTB On itself.
  for (const char* booster : {"16'", "8'", "4'", "All\nBooster", "MTB\nOn"}) {
    EXPECT_FALSE(ambrisk::facts_disabled(control(tree, "ToggleSwitch", booster).facts)) << booster;
  }
  const std::vector<const Description*> bass = tree.find_kind("SegmentedControl");
  // The bass volume comes first and the octave control second, which is why index 0 is read below.
  ASSERT_EQ(bass.size(), 2u);
  EXPECT_EQ(bass[0]->facts.texts, (std::vector<std::string>{"p", "mf", "f"}));
  EXPECT_EQ(bass[0]->facts.bounds.width, 150.0f);
}

TEST(OrganPage, WithMtbUpTheHeadingHasNoRestingNote) {
  HeadlessEditor page({900.0f, 580.0f});
  // Only the model is set: MTB On is up by default, and this test depends on that.
  page.params().model.set_plain(1.0f);
  const Description tree = page.refreshed();
  EXPECT_EQ(tree.find_text("resting while MTB On is down"), nullptr);
  EXPECT_FALSE(ambrisk::facts_disabled(control(tree, "ToggleSwitch", "Oboe 8'").facts));
}

TEST(OrganPage, TheModelSwitchAndAVoiceTabReachTheHostAsWholeGestures) {
  HeadlessEditor page({900.0f, 580.0f});
  const Description switch_tree = page.runtime().describe();
  const std::vector<const Description*> buttons = model_buttons(switch_tree);
  ASSERT_EQ(buttons.size(), 2u);
  page.runtime().click_at(buttons[1]->facts.bounds.center());
  const auto& calls = page.fixture().host.calls();
  // One click makes three calls on the same gesture, with the Set in the middle.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].parameter, &page.params().model);
  EXPECT_EQ(calls[1].kind, test_support::GestureCall::Set);
  EXPECT_EQ(page.params().model.value(), 1);

  // The record is emptied so that the count of three below belongs to the voice tab alone.
  page.fixture().host.clear();
  // The value before the click is kept, so the test needs only the flip and not a particular
  // default.
  const bool before = page.params().tabs[2].tab.value();
  // The click above switched the page to Compact, so the tab has to be looked up in a new tree;
  // switch_tree still describes Continental.
  const Description tree = page.runtime().describe();
  page.runtime().click_at(control(tree, "ToggleSwitch", "Oboe 8'").facts.bounds.center());
  EXPECT_EQ(page.params().tabs[2].tab.value(), !before);
  ASSERT_EQ(page.fixture().host.calls().size(), 3u);
  EXPECT_EQ(page.fixture().host.calls()[0].parameter, &page.params().tabs[2].tab);
}

}  // namespace
