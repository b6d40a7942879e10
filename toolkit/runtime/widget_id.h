#pragma once

// Names a widget so that a task can reach it (for example to focus a text field).

#include <string>

namespace toolkit {

struct WidgetId {
  std::string name;

  // A name no other call returns ("#1", "#2", ...); for widgets that need an id nobody types.
  static WidgetId unique();

  friend bool operator==(const WidgetId&, const WidgetId&) = default;
};

}  // namespace toolkit
