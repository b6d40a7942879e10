#pragma once

// Task: work that update hands back to the runtime, run right after the update: nothing, a batch of
// tasks (in order), or focusing a widget by id (the focusable with that id gains the focus, every
// other focusable loses it).

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/widget_id.h"

namespace toolkit {

struct FocusAction {
  WidgetId id;
};
using TaskAction = std::variant<FocusAction>;

template <class Msg>
class Task {
 public:
  static Task none() { return {}; }
  static Task batch(std::vector<Task> tasks) {
    Task result;
    for (Task& task : tasks) {
      for (TaskAction& action : task.actions_) result.actions_.push_back(std::move(action));
    }
    return result;
  }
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
    return result;
  }

  bool is_none() const { return actions_.empty(); }
  const std::vector<TaskAction>& actions() const { return actions_; }

 private:
  template <class>
  friend class Task;
  std::vector<TaskAction> actions_;
};

}  // namespace toolkit
