#pragma once

// FlangerStereoView: the flanger's comb response for the current left and right delay, between the two
// extremes of the sweep, on a linear 0..10 kHz axis. Display only; it animates whenever the editor
// redraws, its time counted from its state's creation on the clock it is given. Window thread.

#include "ambrisk/widgets/animation_clock.h"
#include "ambrisk/widgets/display_box.h"
#include "ambrisk/widgets/flanger_comb.h"
#include "toolkit/widget.h"

namespace ambrisk {

struct FlangerStereoSettings {
  float rate_hz = 1.0f;
  float depth_ms = 0.0f;
  float delay_ms = 0.0f;
  FlangerComb comb;
  float phase = 0.0f;  // the right LFO's offset in cycles
  bool triangle = false;
  toolkit::Color color;        // left channel
  toolkit::Color right_color;  // right channel
};

// The four delays the view draws, in samples at 48000 Hz.
struct FlangerDelays {
  float left = 1.0f;
  float right = 1.0f;
  float lowest = 1.0f;
  float highest = 1.0f;
};
FlangerDelays flanger_delays(const FlangerStereoSettings& settings, double now_s);

// Draws the view over the bounds at animation time `now_s`.
void draw_flanger_stereo(toolkit::Painter& painter, const FlangerStereoSettings& settings, const toolkit::Rect& bounds,
                         double now_s);

template <class Msg>
class FlangerStereoView final : public toolkit::Widget<Msg> {
 public:
  struct State {
    AnimationClock clock;
  };

  // The clock outlives the view.
  FlangerStereoView(FlangerStereoSettings settings, const toolkit::Clock& clock) : settings_(settings), clock_(clock) {}

  toolkit::SizeRules size_rule() const override { return rules_; }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    return display_box(rules_, limits);
  }
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
            const toolkit::LayoutBox& box, const toolkit::Cursor&) const override {
    draw_flanger_stereo(painter, settings_, box.bounds, node.state_as<State>().clock.elapsed_s(clock_.now()));
  }
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(State{{clock_.now()}}); }

 private:
  FlangerStereoSettings settings_;
  const toolkit::Clock& clock_;
  toolkit::SizeRules rules_{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
};

}  // namespace ambrisk
