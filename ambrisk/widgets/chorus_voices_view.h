#pragma once

// ChorusVoicesView: the delay of each chorus voice over the last three seconds as the LFO moves it,
// voices coloured by stereo position, a drift band and the wet tone filter's curve. Display only; it
// animates whenever the editor redraws, its time counted from its state's creation on the clock it is
// given (the editor's, a fake one in tests). Window thread.

#include <cstdint>

#include "ambrisk/widgets/animation_clock.h"
#include "ambrisk/widgets/display_box.h"
#include "toolkit/widget.h"

namespace ambrisk {

struct ChorusVoicesSettings {
  float rate_hz = 1.0f;
  float depth_ms = 0.0f;
  float delay_ms = 0.0f;
  float spread = 0.0f;        // 0..1
  float phase = 0.0f;         // cycles between successive voices
  float tone_hz = 20000.0f;   // wet low-pass; 20000 or more is off
  float drift = 0.0f;
  std::uint8_t voices = 1;    // shown as 1..4
  bool triangle = false;      // LFO shape, otherwise sine
  toolkit::Color color;       // a fully left voice
  toolkit::Color right_color; // a fully right voice
};

// Draws the view over the bounds at animation time `now_s`.
void draw_chorus_voices(toolkit::Painter& painter, const ChorusVoicesSettings& settings, const toolkit::Rect& bounds,
                        double now_s);

template <class Msg>
class ChorusVoicesView final : public toolkit::Widget<Msg> {
 public:
  // The state of this view: its own type, so no other animated display shares the node.
  struct State {
    AnimationClock clock;
  };

  // The clock outlives the view.
  ChorusVoicesView(ChorusVoicesSettings settings, const toolkit::Clock& clock) : settings_(settings), clock_(clock) {}

  toolkit::SizeRules size_rule() const override { return rules_; }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    return display_box(rules_, limits);
  }
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
            const toolkit::LayoutBox& box, const toolkit::Cursor&) const override {
    draw_chorus_voices(painter, settings_, box.bounds, node.state_as<State>().clock.elapsed_s(clock_.now()));
  }
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(State{{clock_.now()}}); }

 private:
  ChorusVoicesSettings settings_;
  const toolkit::Clock& clock_;
  toolkit::SizeRules rules_{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
};

}  // namespace ambrisk
