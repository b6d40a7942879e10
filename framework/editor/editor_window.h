#pragma once
// What the adapters need of an editor window; the product implements it with its window shell.
#include <cstdint>

#include "framework/editor/host_context.h"

namespace framework {

// A key the host handed its view instead of the window (VST3 onKeyDown and onKeyUp).
struct EditorKeyEvent {
  bool pressed = true;
  char16_t character = 0;  // 0 when the key has none
  int16_t virtual_key = 0;  // the host's virtual key code, 0 when none
  int16_t modifiers = 0;    // the host's modifier bits
};

// One open editor window with its own thread. Every call comes from the host's main (UI) thread.
class EditorWindow {
 public:
  // Closes the window: the program's state is dropped on the window thread first (its last
  // gestures reach the HostContext), then the thread is joined.
  virtual ~EditorWindow() = default;
  // A new logical size or scale; the window's physical size is their product.
  virtual void resize(const EditorWindowSize& size) = 0;
  virtual void set_visible(bool visible) = 0;
  // True when the window took the key.
  virtual bool hand_key(const EditorKeyEvent& key) = 0;
  // False once the window is gone on its own (its parent destroyed, its server lost).
  virtual bool is_open() const = 0;
};

}  // namespace framework
