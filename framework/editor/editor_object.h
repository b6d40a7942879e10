#pragma once
#include <memory>
#include <string>

#include "framework/editor/editor_placement.h"
#include "framework/editor/editor_size_state.h"
#include "framework/editor/editor_window.h"
#include "framework/editor/host_context.h"

namespace framework {

// What a product hands the adapters for its editor: the size record it shares with the
// instance, and the factory of its windows. The adapters know neither the window system nor
// the toolkit behind it. Main thread.
class EditorObject {
 public:
  virtual ~EditorObject() = default;
  virtual EditorSizeState& size_state() = 0;
  // False, with `reason` set, when no window could open now (no display).
  virtual bool can_open(std::string& reason) = 0;
  // A window embedded in the host's window, or a top-level window of its own with its names (the
  // standalone host), with a fresh program that talks to `host` (which outlives the window). Null,
  // with `reason` set, on failure.
  virtual std::unique_ptr<EditorWindow> open(const EditorPlacement& placement, const EditorWindowSize& size,
                                             HostContext& host, std::string& reason) = 0;
};

}  // namespace framework
