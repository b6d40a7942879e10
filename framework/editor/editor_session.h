#pragma once
// One instance's editor as both adapters drive it: the window, its size and scale. Main thread.
#include <memory>
#include <string>

#include "framework/editor/editor_object.h"
#include "framework/editor/editor_size_range.h"
#include "framework/editor/queued_host_context.h"

namespace framework {

class EditorSession {
 public:
  // `host` outlives the session.
  EditorSession(std::shared_ptr<EditorObject> editor, QueuedHostContext& host);
  ~EditorSession() { close(); }
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  bool can_open(std::string& reason) { return editor_->can_open(reason); }
  // A window with a fresh program where `placement` says; false, with `reason` set, when none opens.
  bool open(const EditorPlacement& placement, std::string& reason);
  // Closes and joins the window, then ends every gesture it left open. Safe to repeat.
  void close();
  bool is_open() const { return window_ != nullptr; }
  // False once the window went on its own (closed by the user, its server lost) or was closed.
  bool window_open() const { return window_ != nullptr && window_->is_open(); }

  float scale() const { return scale_; }
  // False for a scale that is not usable; the size in logical pixels stays.
  bool set_scale(double scale);
  // Physical pixels: the logical size times the scale.
  LogicalSize physical_size() const;
  // The nearest physical size the editor can take.
  LogicalSize adjust(uint32_t physical_width, uint32_t physical_height) const;
  // Takes the nearest size the editor can take; returns it in physical pixels.
  LogicalSize set_physical_size(uint32_t physical_width, uint32_t physical_height);
  void set_visible(bool visible);
  bool hand_key(const EditorKeyEvent& key);

 private:
  LogicalSize logical_size() const;
  // The size record, the host context and the open window learn the current size.
  void publish_size();

  std::shared_ptr<EditorObject> editor_;
  QueuedHostContext& host_;
  float scale_ = 1.0f;
  std::unique_ptr<EditorWindow> window_;
};

}  // namespace framework
