/*
 * Decides for each visited focusable whether it gains, loses or merely reports the focus.
 */
#include "toolkit/runtime/focus_operations.h"

namespace toolkit {

void FocusWidgetOperation::focusable(Focusable& state, const std::optional<WidgetId>& id) {
  // A focusable without an id never matches, so an unknown target unfocuses every one visited.
  if (id && *id == target_) {
    state.focus();
  } else {
    state.unfocus();
  }
}

void FocusQueryOperation::focusable(Focusable& state, const std::optional<WidgetId>&) {
  if (state.is_focused()) any_focused_ = true;
}

}  // namespace toolkit
