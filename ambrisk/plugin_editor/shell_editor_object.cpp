/*
 * Opens editor windows inside the host's window. The object keeps what outlasts a single opening:
 * the size state, the change flag, the settings and the program factory. Each opening makes an X
 * connection for the host's side, fills the window options from the placement and size, starts the
 * shell window and wraps both in one object. A failure at either step returns null.
 */
#include "ambrisk/plugin_editor/shell_editor_object.h"

#include <cstdlib>

#include "ambrisk/plugin_editor/shell_editor_window.h"
#include "ambrisk/shell/cairo_frame_canvas.h"
#include "ambrisk/shell/editor_window.h"
#include "ambrisk/shell/x_connection.h"
#include "framework/editor/editor_size_range.h"

namespace ambrisk {

ShellEditorObject::ShellEditorObject(std::shared_ptr<framework::EditorSizeState> size,
                                     std::shared_ptr<std::atomic<bool>> changed, toolkit::EditorWindowSettings settings,
                                     HostedProgramFactory make_program)
    : size_(std::move(size)),
      changed_(std::move(changed)),
      settings_(std::move(settings)),
      make_program_(std::move(make_program)) {}

// A trial run: the connection is a temporary, let go again at the end of the expression.
bool ShellEditorObject::can_open(std::string& reason) { return XConnection::open(reason) != nullptr; }

std::unique_ptr<framework::EditorWindow> ShellEditorObject::open(const framework::EditorPlacement& placement,
                                                                 const framework::EditorWindowSize& size,
                                                                 framework::HostContext& host, std::string& reason) {
  // Opened before the window, so that a failure here leaves no running window thread to undo.
  std::unique_ptr<XConnection> control = XConnection::open(reason);
  if (control == nullptr) return nullptr;
  EditorWindowOptions options;
  options.parent = static_cast<uint32_t>(placement.parent);
  options.names = placement.names;
  options.logical_size = {size.width, size.height};
  // A host window below the base size (a small screen, a dragged corner) crops the base layout.
  options.smallest_layout = {static_cast<float>(framework::kEditorBaseSize.width),
                             static_cast<float>(framework::kEditorBaseSize.height)};
  options.scale = size.scale;
  options.changed = changed_;
  // Read at each opening; the variable counts as set whatever its value, even when empty.
  options.check_frames = std::getenv("VORNIKEL_CHECK_FRAMES") != nullptr;
  // The factory is copied into the lambda, but the host is held by reference and must stay alive
  // for as long as the window thread may call it.
  std::unique_ptr<ambrisk::EditorWindow> window = ambrisk::EditorWindow::open(
      options, std::make_unique<CairoFrameCanvas>(settings_),
      [make = make_program_, &host](const toolkit::TextMeasure& measure) { return make(host, measure); }, reason);
  if (window == nullptr) return nullptr;
  return std::make_unique<ShellEditorWindow>(std::move(window), std::move(control), options.check_frames);
}

}  // namespace ambrisk
