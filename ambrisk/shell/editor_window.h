#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "ambrisk/shell/frame_canvas.h"
#include "ambrisk/shell/frame_counts.h"
#include "ambrisk/shell/window_loop.h"
#include "ambrisk/shell/x_window.h"
#include "framework/editor/editor_placement.h"
#include "toolkit/input/events.h"

namespace ambrisk {

struct EditorWindowOptions {
  uint32_t parent = 0;  // the host's X window; 0 opens a top-level window
  toolkit::Size logical_size{900, 580};
  // Below this logical size, on either side, the window shows the top-left part of the layout at
  // this size instead of a layout squeezed into it; zero lays out at the window's size always.
  toolkit::Size smallest_layout;
  float scale = 1.0f;
  // A top-level window's; a child is named by its host. A top-level window also offers no size
  // below the smallest layout at its scale.
  framework::TopLevelNames names;
  // Raised by the audio side after every block; the window turns each poll that finds it set into
  // one tick. May be null.
  std::shared_ptr<std::atomic<bool>> changed;
  // Compare the kept pixels with each frame rasterised in full (counts().checked and
  // differing_pixels): a check for tests, at the cost of a full frame each time.
  bool check_frames = false;
};

// One open editor window: its own X connection and its own thread, which builds the program, runs
// it and destroys it again. Several may be open at once; they share nothing. Opened and closed on
// one thread (the host's main thread); the window thread touches nothing outside its window.
class EditorWindow {
 public:
  // Null with `reason` set ("cannot open the editor window: ...") when there is no display, a
  // library is missing or the server refuses.
  static std::unique_ptr<EditorWindow> open(const EditorWindowOptions& options, std::unique_ptr<FrameCanvas> canvas,
                                            ProgramFactory make_program, std::string& reason);
  // Closes the window and joins its thread.
  ~EditorWindow();
  // The same, earlier: the counts stay readable and final.
  void close();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  uint32_t window_id() const { return window_id_; }
  // False once the window is gone on its own: destroyed with its parent, closed by the user, or
  // its server lost.
  bool is_open() const { return !loop_->finished(); }
  // A key event that the host handed its view instead of the window.
  void deliver_key(toolkit::Event key) { loop_->post_key(std::move(key)); }
  // The keys the program takes, as it last published them; never waits for the window thread.
  toolkit::KeyInterest key_interest() const { return loop_->key_interest(); }
  // A new scale factor, after the window has taken its physical size for it.
  void set_scale(float scale) { loop_->post_scale(scale); }
  const FrameCounts& counts() const { return loop_->counts(); }

 private:
  EditorWindow() = default;

  std::unique_ptr<WindowLoop> loop_;
  uint32_t window_id_ = 0;
  std::thread thread_;
};

}  // namespace ambrisk
