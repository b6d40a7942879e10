#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/shell/cursor_set.h"
#include "ambrisk/shell/frame_extent.h"
#include "ambrisk/shell/frame_canvas.h"
#include "ambrisk/shell/frame_counts.h"
#include "ambrisk/shell/frame_keeper.h"
#include "ambrisk/shell/frame_presenter.h"
#include "ambrisk/shell/input_translator.h"
#include "ambrisk/shell/key_reader.h"
#include "ambrisk/shell/x_connection.h"
#include "ambrisk/shell/x_event_queue.h"
#include "ambrisk/shell/x_window.h"
#include "toolkit/input/key_interest.h"
#include "toolkit/runtime/window_program.h"

namespace ambrisk {

// Builds the program on the window thread, with the measurement its text is laid out by.
using ProgramFactory = std::function<std::unique_ptr<toolkit::WindowProgram>(const toolkit::TextMeasure&)>;

// How often the loop polls the changed flag: the display rate.
inline constexpr std::chrono::microseconds display_period{16667};

// One editor window's loop, run on its own thread: X events become toolkit events, the changed
// flag becomes one tick per poll that found it set, timers wake it, and frames are drawn only when
// the program wants one, and only where they differ from the frame on screen. Everything
// here belongs to the window thread; the other threads reach it only through post_key and stop,
// and read what it publishes (key_interest).
class WindowLoop {
 public:
  // Opens the connection and the window on the calling thread, so a failure is reported at once.
  // `smallest_layout` (logical): a window smaller than it, on either side, gets the program laid out
  // and drawn at that size there, and shows its top-left part; zero follows the window always. A
  // top-level window tells the window manager it at its scale as its smallest size.
  // `check_frames`: after every frame drawn, compare the kept pixels with the frame rasterised in
  // full, into counts().differing_pixels (a check for tests; it costs a full frame each time).
  static std::unique_ptr<WindowLoop> open(const WindowPlacement& placement, float scale,
                                          toolkit::Size smallest_layout, std::shared_ptr<std::atomic<bool>> changed,
                                          std::unique_ptr<FrameCanvas> canvas, bool check_frames, std::string& reason);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  uint32_t window_id() const { return window_->id(); }
  // Runs until stop, until the window is destroyed under it (its parent went first), until the
  // user closes a top-level window, or until the server goes away. The program is built and
  // destroyed inside.
  void run(const ProgramFactory& make_program);
  // Any thread.
  void stop();
  void post_key(toolkit::Event key);
  // A new scale factor: the program is laid out again at the window's size over it, the next frame
  // is drawn at it, and a top-level window's smallest size is the smallest layout at it. A host
  // resizes the window for the new scale first; the window thread takes the scale after the X
  // events it has by then, so that resize comes first.
  void post_scale(float scale);
  // Any thread: the keys the program took at its last dispatch, for a host that asks without
  // waiting for the window thread.
  toolkit::KeyInterest key_interest() const {
    return toolkit::KeyInterest::from_bits(key_interest_.load(std::memory_order_relaxed));
  }
  bool finished() const { return finished_.load(); }
  const FrameCounts& counts() const { return counts_; }

 private:
  WindowLoop() = default;
  bool set_up(const WindowPlacement& placement, float scale, std::string& reason);
  void wake();
  void wait(std::optional<toolkit::TimePoint> deadline);
  void gather_x_events();
  void handle_window_event(const xcb_generic_event_t& event);
  void window_configured(const xcb_configure_notify_event_t& event);
  void window_unmapped(xcb_window_t window);
  void gather_posted();
  void change_scale(float scale);
  void lay_out();
  void poll_changed_flag();
  void dispatch_batch();
  void follow_program();
  void draw_frame();
  void count_frame(const toolkit::TileSet& drawn);
  void apply_grab(PointerGrab grab, xcb_timestamp_t time);

  std::unique_ptr<XConnection> x_;
  std::unique_ptr<XWindow> window_;
  std::unique_ptr<FramePresenter> presenter_;
  std::unique_ptr<CursorSet> cursors_;
  std::unique_ptr<KeyReader> keys_;
  std::unique_ptr<XEventQueue> queue_;
  std::unique_ptr<InputTranslator> input_;
  std::unique_ptr<FrameCanvas> canvas_;
  std::unique_ptr<FrameKeeper> frames_;
  std::unique_ptr<toolkit::WindowProgram> program_;
  std::shared_ptr<std::atomic<bool>> changed_;

  float scale_ = 1.0f;
  toolkit::Size smallest_layout_;
  // The window's size, and the frame's, which is larger where the window is below the smallest layout.
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  DeviceExtent frame_;
  std::vector<toolkit::Event> batch_;
  bool check_frames_ = false;
  bool exposed_ = false;
  // The last wait found the connection's socket readable (or did not wait).
  bool x_readable_ = true;
  // Frames are drawn only while the window is mapped; the host hides an embedded one by unmapping it.
  bool mapped_ = true;
  bool running_ = true;
  bool keyboard_focus_taken_ = false;
  toolkit::CursorKind cursor_shown_ = toolkit::CursorKind::Default;
  toolkit::TimePoint next_poll_;
  toolkit::SteadyClock clock_;

  int wake_fd_ = -1;
  std::atomic<bool> stop_requested_{false};
  std::atomic<bool> finished_{false};
  std::atomic<uint64_t> key_interest_{0};
  std::mutex posted_mutex_;
  std::vector<toolkit::Event> posted_keys_;
  std::optional<float> posted_scale_;
  FrameCounts counts_;
};

}  // namespace ambrisk
