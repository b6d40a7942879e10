/*
 * Builds an effect panel with the same knob decoration and live values the modulation strip
 * provides, and notes each knob on its way to the decoration. A test sets parameters and routes
 * first, calls run(), and then inspects app_ or handed_knobs_. The panel closure reads the members
 * through `this`, so later rebuilds pick up changed parameters.
 */
#pragma once

// An effect panel running headless over the plug-in's effect parameters, decorated by the real
// modulation strip. Its messages are plain ParamEdits, applied to a FakeHost at once; every script
// checks the gesture balance at its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ambrisk/modulation/knob_modulation.h"
#include "ambrisk/modulation/modulated_knob.h"
#include "ambrisk/panels/effect_panel.h"
#include "tests/ambrisk/panels/effects_fixture.h"
#include "tests/support/editor/gesture_balance.h"
#include "toolkit/input/clock.h"

namespace ambrisk_test {

// app_ comes last among the members and is destroyed first, before the parameters, meters and
// clock that its view refers to.
class EffectPanel : public ::testing::Test {
 protected:
  using Runtime = toolkit::HeadlessRuntime<ViewProgram, ambrisk::ParamEdit>;

  void TearDown() override { EXPECT_TRUE(test_support::gestures_balanced(host_.calls())); }

  toolkit::Element<ambrisk::ParamEdit> panel(drevolt::FxKind kind) {
    // The strip speaks in ModPageMessage while the panel speaks in ParamEdit, so the mapping takes
    // the edit out of each message.
    const ambrisk::ModulatedKnob<ambrisk::ParamEdit> decorate = ambrisk::mod_slot_view<ambrisk::ParamEdit>(
        state_, params_.matrix, params_.fx, [](ambrisk::ModPageMessage m) { return m.param; });
    const ambrisk::ModulatedKnob<ambrisk::ParamEdit> recording = [this, decorate](std::uint8_t index,
                                                                                  ambrisk::Knob knob) {
      // The label is read before the knob is moved away in the next statement. A knob without a
      // label is noted with an empty caption. The list is not cleared between builds, so compare
      // it straight after the first run().
      handed_knobs_.push_back({index, knob.label.value_or("")});
      return decorate(index, std::move(knob));
    };
    return ambrisk::effect_panel_view<ambrisk::ParamEdit>(
        kind, params_.fx, ambrisk::ACCENT, recording, live(), [](ambrisk::ParamEdit e) { return e; }, meters_, clock_);
  }
  ambrisk::LiveFxValue live() { return ambrisk::knob_modulation_closure(state_, params_.fx, params_.matrix); }

  // The panel of `kind` filling a window of the rack's panel size.
  Runtime& run(drevolt::FxKind kind, toolkit::Size size = {620.0f, 420.0f}) {
    // Replaces any earlier runtime. drawn_texts() and direct uses of app_ need this call first.
    app_.emplace(view_program<ambrisk::ParamEdit>(
                     host_, [this, kind] { return panel(kind); }, [](const ambrisk::ParamEdit& e) { return e; }),
                 size);
    return *app_;
  }
  std::vector<std::string> drawn_texts() {
    std::vector<std::string> texts;
    for (const toolkit::TextRecord& text : app_->draw().texts()) texts.push_back(text.content);
    return texts;
  }
  // The slot counts from zero. The values are written directly, without host calls, so they don't
  // disturb a test's count of gestures.
  void route(std::size_t slot, drevolt::ModSource source, std::uint8_t target, float amount) {
    drevolt::ModSlot& s = params_.matrix.slots[slot];
    s.src.set_plain(static_cast<float>(source));
    s.dst.set_plain(static_cast<float>(target));
    s.amt.set_plain(amount);
  }

  // The defaulted comparison lets a test check the whole list at once, including its order and
  // that no further knob was handed over.
  struct HandedKnob {
    std::uint8_t index;
    std::string caption;
    friend bool operator==(const HandedKnob&, const HandedKnob&) = default;
  };

  EffectsParams params_;
  ambrisk::ModPageState state_{[this](std::size_t target) { return params_.target_value(target); }};
  ambrisk::RotaryMeters meters_;
  toolkit::FakeClock clock_;
  test_support::FakeHost host_;
  std::vector<HandedKnob> handed_knobs_;
  std::optional<Runtime> app_;
};

}  // namespace ambrisk_test
