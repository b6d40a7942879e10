#pragma once

// AnimatedDisplay: a display-only widget that fills its space and draws its settings at the animation
// time of its own state (see AnimationClock). Each (settings, draw) pair is its own type, so its State
// is too: two animated displays never share a state-tree node. Window thread.

#include "ambrisk/widgets/animation_clock.h"
#include "ambrisk/widgets/display_box.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

template <class Msg, class Settings,
          void (*Draw)(toolkit::Painter&, const Settings&, const toolkit::Rect&, double now_s)>
class AnimatedDisplay final : public toolkit::Widget<Msg> {
 public:
  struct State {
    AnimationClock clock;
  };

  // The clock outlives the view.
  AnimatedDisplay(Settings settings, const toolkit::Clock& clock) : settings_(settings), clock_(clock) {}

  toolkit::SizeRules size_rule() const override { return rules_; }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    return display_box(rules_, limits);
  }
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
            const toolkit::LayoutBox& box, const toolkit::Cursor&) const override {
    Draw(painter, settings_, box.bounds, node.state_as<State>().clock.elapsed_s(clock_.now()));
  }
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(State{{clock_.now()}}); }

 private:
  Settings settings_;
  const toolkit::Clock& clock_;
  toolkit::SizeRules rules_{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
};

}  // namespace ambrisk
