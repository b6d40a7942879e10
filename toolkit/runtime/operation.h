#pragma once

// Operations: a visitor the runtime sends through the laid-out tree (run_operation). Tasks use it to
// focus a widget by id; the runtime uses it to learn whether a text input holds the focus; the headless
// runtime uses it to describe the tree.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/layout_types.h"
#include "toolkit/paint/color.h"
#include "toolkit/runtime/widget_id.h"

namespace toolkit {

// State of a widget that can hold the keyboard focus (a text input).
class Focusable {
 public:
  virtual ~Focusable() = default;
  virtual bool is_focused() const = 0;
  virtual void focus() = 0;
  virtual void unfocus() = 0;
};

// What a widget tells an operation about itself: a neutral record for descriptions and lookups.
// `messages` holds copies of the messages the widget would publish (of the view's message type once the
// element's maps have been applied).
struct WidgetFacts {
  std::string kind;
  std::optional<WidgetId> id;
  Rect bounds;
  std::vector<std::string> texts;
  std::vector<Color> colors;
  std::optional<SizeRules> rules;
  std::vector<std::any> messages;
};

class Operation {
 public:
  virtual ~Operation() = default;

  // A widget with children: `visit_children` runs the operation over them.
  virtual void container(const WidgetFacts& facts, const std::function<void(Operation&)>& visit_children) {
    (void)facts;
    visit_children(*this);
  }
  // A widget without children.
  virtual void leaf(const WidgetFacts& facts) { (void)facts; }
  virtual void focusable(Focusable& state, const std::optional<WidgetId>& id) {
    (void)state;
    (void)id;
  }
};

}  // namespace toolkit
