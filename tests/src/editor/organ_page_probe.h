#pragma once
// The whole editor headless at one window size over the fixture's handles, with lookups into its
// description for the organ page's tests: nodes by kind and text, and the chain of nodes above one.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "src/editor/editor_application.h"
#include "tests/src/editor/editor_fixture.h"
#include "toolkit/headless/headless_runtime.h"

namespace vornikel_test {

using toolkit::Description;

class HeadlessOrganPage {
 public:
  explicit HeadlessOrganPage(toolkit::Size size)
      : runtime_(vornikel::editor_application(fixture_.handles, fixture_.services()), size) {}

  toolkit::HeadlessRuntime<vornikel::VornikelGui, vornikel::EditorMessage>& runtime() { return runtime_; }
  EditorFixture& fixture() { return fixture_; }
  vornikel::VornikelParams& params() { return fixture_.params(); }
  // Parameter values set behind the editor's back reach the view at the next tick.
  Description refreshed() {
    runtime_.change_tick();
    return runtime_.describe();
  }

 private:
  EditorFixture fixture_;
  toolkit::HeadlessRuntime<vornikel::VornikelGui, vornikel::EditorMessage> runtime_;
};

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
