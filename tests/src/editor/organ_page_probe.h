#pragma once
// The headless editor with lookups into its description for the organ page's tests: nodes by kind and
// text, and the chain of nodes above one.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "tests/src/editor/headless_editor.h"
#include "toolkit/headless/description.h"

namespace vornikel_test {

using toolkit::Description;

// The nodes from the root down to the first node (depth first) that `match` accepts; empty for none.
inline std::vector<const Description*> path_to(const Description& root,
                                               const std::function<bool(const Description&)>& match) {
  if (match(root)) return {&root};
  for (const Description& child : root.children) {
    std::vector<const Description*> below = path_to(child, match);
    if (!below.empty()) {
      below.insert(below.begin(), &root);
      return below;
    }
  }
  return {};
}

// The control of `kind` whose first text is `label`; fails the test when there is none.
inline const Description& control(const Description& root, std::string_view kind, std::string_view label) {
  for (const Description* node : root.find_kind(kind)) {
    if (!node->facts.texts.empty() && node->facts.texts.front() == label) return *node;
  }
  ADD_FAILURE() << "no " << kind << " \"" << label << "\"";
  static const Description missing;
  return missing;
}

}  // namespace vornikel_test
