#pragma once

// Description: a neutral tree of what a view holds, for tests: per widget its kind, id, bounds (window
// coordinates), texts, colours, rules and attached messages (of the view's message type), built by the
// DescribeOperation from the facts widgets report in run_operation.

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/runtime/operation.h"

namespace toolkit {

struct Description {
  WidgetFacts facts;
  std::vector<Description> children;

  // The first node, depth first, one of whose texts equals `text`; null for none.
  const Description* find_text(std::string_view text) const;
  // Every node of this kind, depth first.
  std::vector<const Description*> find_kind(std::string_view kind) const;
  // One line per node, indented by depth: kind, id, bounds, rules, texts, colours and message count.
  std::string to_text() const;
};

// The first attached message of type Msg, if any.
template <class Msg>
std::optional<Msg> message_of(const Description& node) {
  for (const std::any& message : node.facts.messages) {
    if (const Msg* value = std::any_cast<Msg>(&message)) return *value;
  }
  return std::nullopt;
}

class DescribeOperation final : public Operation {
 public:
  DescribeOperation();

  void container(const WidgetFacts& facts, const std::function<void(Operation&)>& visit_children) override;
  void leaf(const WidgetFacts& facts) override;

  // The tree under a root node of kind "Window".
  const Description& result() const { return root_; }

 private:
  Description root_;
  std::vector<Description*> open_;
};

}  // namespace toolkit
