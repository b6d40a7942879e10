#pragma once

// Spacer: empty space sized by its rules alone (its content size is zero), e.g. the flexible space that
// pushes the rest of a row to the right.

#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/widget.h"

namespace toolkit {

template <class Msg>
class Spacer final : public Widget<Msg> {
 public:
  explicit Spacer(SizeRules rules) : rules_(rules) {}
  // Takes the width left in a row; no height.
  static Spacer horizontal() { return Spacer({LengthRule::fill(), LengthRule::shrink()}); }
  // Takes the height left in a column; no width.
  static Spacer vertical() { return Spacer({LengthRule::shrink(), LengthRule::fill()}); }
  static Spacer fixed(Size size) { return Spacer({LengthRule::fixed(size.width), LengthRule::fixed(size.height)}); }

  SizeRules size_rule() const override { return rules_; }
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits& limits) override {
    const Size size = resolve_size(rules_, limits, {0.0f, 0.0f});
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  void run_operation(StateTree&, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "Spacer";
    facts.bounds = box.bounds;
    facts.rules = rules_;
    operation.leaf(facts);
  }

 private:
  SizeRules rules_;
};

}  // namespace toolkit
