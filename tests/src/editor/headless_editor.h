#pragma once
// The editor running headless at one window size, over the fixture's handles and fakes.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "src/editor/editor_application.h"
#include "tests/src/editor/editor_fixture.h"
#include "tests/support/editor/editor_buttons.h"
#include "toolkit/headless/headless_runtime.h"

namespace vornikel_test {

class HeadlessEditor {
 public:
  explicit HeadlessEditor(toolkit::Size size)
      : runtime_(vornikel::editor_application(fixture_.handles, fixture_.services()), size) {}

  toolkit::HeadlessRuntime<vornikel::VornikelGui, vornikel::EditorMessage>& runtime() { return runtime_; }
  EditorFixture& fixture() { return fixture_; }
  vornikel::VornikelParams& params() { return fixture_.params(); }
  // Clicks the centre of the first button that sends `message`.
  void click(const vornikel::EditorMessage& message) {
    const toolkit::Description tree = runtime_.describe();
    const toolkit::Description* button = test_support::button_sending(tree, message);
    if (button == nullptr) {
      ADD_FAILURE() << "no button sends the message";
      return;
    }
    runtime_.click_at(button->facts.bounds.center());
  }
  // Moves the editor's clock and the runtime's together, with no tick: only timers wake the editor.
  void advance(toolkit::Duration d) {
    fixture_.clock.advance(d);
    runtime_.advance(d);
  }
  // Parameter values set behind the editor's back reach the view at the next tick.
  toolkit::Description refreshed() {
    runtime_.change_tick();
    return runtime_.describe();
  }
  const toolkit::Description& only(const toolkit::Description& tree, std::string_view kind) {
    const std::vector<const toolkit::Description*> nodes = tree.find_kind(kind);
    EXPECT_EQ(nodes.size(), 1u) << kind;
    return nodes.empty() ? tree : *nodes.front();
  }

 private:
  EditorFixture fixture_;
  toolkit::HeadlessRuntime<vornikel::VornikelGui, vornikel::EditorMessage> runtime_;
};

}  // namespace vornikel_test
