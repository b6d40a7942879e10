#pragma once

// Task: work that update hands back to the runtime, run right after the update: nothing, a batch of
// tasks (in order), or focusing a widget by id (the focusable with that id gains the focus, every
// other focusable loses it).
//
// A task also says what the update did to the view. By default it may have changed anything, so the
// runtime builds the view again. An update that changed nothing the view shows returns keep_view:
// the tree, its layout and its frame stay. One whose view reads the same but whose picture moved
// (a display that draws live data) returns redraw: the same tree draws a new frame. In a batch the
// strongest wins: rebuild over redraw over keep.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/runtime/widget_id.h"

namespace toolkit {

struct FocusAction {
  WidgetId id;
};
using TaskAction = std::variant<FocusAction>;

enum class ViewEffect : std::uint8_t { Keep, Redraw, Rebuild };

template <class Msg>
class Task {
 public:
  static Task none() { return {}; }
  static Task batch(std::vector<Task> tasks) {
    Task result;
    if (!tasks.empty()) result.view_ = ViewEffect::Keep;
    for (Task& task : tasks) {
      for (TaskAction& action : task.actions_) result.actions_.push_back(std::move(action));
      result.view_ = std::max(result.view_, task.view_);
    }
    return result;
  }
  static Task keep_view() { return with_view(ViewEffect::Keep); }
  static Task redraw() { return with_view(ViewEffect::Redraw); }
  static Task focus(WidgetId id) {
    Task result;
    result.actions_.push_back(FocusAction{std::move(id)});
    return result;
  }

  // The same work for a program whose messages are Outer (f maps Msg to Outer).
  template <class F>
  auto map(F) && {
    using Outer = std::invoke_result_t<F, Msg>;
    Task<Outer> result;
    result.actions_ = std::move(actions_);
    result.view_ = view_;
    return result;
  }

  bool is_none() const { return actions_.empty(); }
  const std::vector<TaskAction>& actions() const { return actions_; }
  ViewEffect view_effect() const { return view_; }

 private:
  template <class>
  friend class Task;
  static Task with_view(ViewEffect view) {
    Task result;
    result.view_ = view;
    return result;
  }

  std::vector<TaskAction> actions_;
  ViewEffect view_ = ViewEffect::Rebuild;
};

}  // namespace toolkit
