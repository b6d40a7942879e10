#pragma once
// The editor's push buttons in a described tree, found by the message they send.
#include "src/editor/editor_message.h"
#include "toolkit/headless/description.h"

namespace test_support {

// The first push button of `tree` that sends `message`, inside `tree`; null when none does.
inline const toolkit::Description* button_sending(const toolkit::Description& tree,
                                                  const vornikel::EditorMessage& message) {
  for (const toolkit::Description* button : tree.find_kind("PushButton")) {
    if (toolkit::message_of<vornikel::EditorMessage>(*button) == message) return button;
  }
  return nullptr;
}
// The button would point into a tree already gone.
const toolkit::Description* button_sending(const toolkit::Description&& tree, const vornikel::EditorMessage&) = delete;

}  // namespace test_support
