/*
 * Starts a window loop on a thread of its own and stops it again. The window is created on the
 * calling thread, so failures are reported before any thread exists; after that the loop runs
 * until it ends or is told to stop.
 */
#include "ambrisk/shell/editor_window.h"

#include <cmath>

namespace ambrisk {

std::unique_ptr<EditorWindow> EditorWindow::open(const EditorWindowOptions& options, std::unique_ptr<FrameCanvas> canvas,
                                                 ProgramFactory make_program, std::string& reason) {
  // Zero, negative, infinite and NaN scales all become 1.
  const float scale = options.scale > 0.0f && std::isfinite(options.scale) ? options.scale : 1.0f;
  WindowPlacement placement;
  placement.parent = options.parent;
  // At least one pixel on each side, as X refuses a window of zero size.
  placement.width = static_cast<uint32_t>(std::max(1.0f, std::round(options.logical_size.width * scale)));
  placement.height = static_cast<uint32_t>(std::max(1.0f, std::round(options.logical_size.height * scale)));
  placement.names = options.names;
  std::unique_ptr<EditorWindow> window(new EditorWindow);
  window->loop_ = WindowLoop::open(placement, scale, options.smallest_layout, options.changed, std::move(canvas),
                                   options.check_frames, reason);
  if (!window->loop_) return nullptr;
  window->window_id_ = window->loop_->window_id();
  // The thread holds a plain pointer to the loop, so the loop must not be destroyed before the
  // join in close().
  window->thread_ = std::thread([loop = window->loop_.get(), make = std::move(make_program)] { loop->run(make); });
  return window;
}

EditorWindow::~EditorWindow() { close(); }

void EditorWindow::close() {
  // The loop is null when opening failed. It is kept after closing so the counts can be read, and
  // a second call finds no thread left to join.
  if (!loop_) return;
  loop_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace ambrisk
