#pragma once

// The operations the runtime runs over the tree for focus: moving it to one widget id, and asking
// whether any focusable (a text input) holds it.

#include <optional>

#include "toolkit/runtime/operation.h"
#include "toolkit/runtime/widget_id.h"

namespace toolkit {

// Focuses the focusable whose id is `target` and unfocuses every other one.
class FocusWidgetOperation final : public Operation {
 public:
  explicit FocusWidgetOperation(WidgetId target) : target_(std::move(target)) {}
  void focusable(Focusable& state, const std::optional<WidgetId>& id) override;

 private:
  WidgetId target_;
};

// Finds out whether some focusable holds the focus.
class FocusQueryOperation final : public Operation {
 public:
  void focusable(Focusable& state, const std::optional<WidgetId>& id) override;
  bool any_focused() const { return any_focused_; }

 private:
  bool any_focused_ = false;
};

}  // namespace toolkit
