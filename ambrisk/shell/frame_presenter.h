#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ambrisk/shell/x_connection.h"
#include "toolkit/paint/device_rect.h"

namespace ambrisk {

// The memory a frame is drawn into. `kept`: it still holds the pixels of the frame drawn into it
// last, so only what changed needs drawing; false for a first frame, a new size, or a shared-memory
// segment lost or made anew.
struct FrameMemory {
  uint8_t* pixels = nullptr;
  bool kept = false;
};

// Puts frames into the window: through a MIT-SHM segment where the server offers it, by plain
// put-image requests (in strips that fit the request limit) where it does not. Pixels are 32 bits,
// blue, green, red, unused in memory: cairo's RGB24 and ARGB32 layouts and the X server's for a
// 24-bit true-colour visual on this platform. The memory keeps its pixels from frame to frame, so
// a frame may put only the rectangles that changed, and an exposure is repainted from it.
class FramePresenter {
 public:
  // `shm` null: plain put-image only.
  FramePresenter(const XConnection& x, const framework::XcbShmLibrary* shm, xcb_window_t window);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Memory for one frame, rows of width × 4 bytes; valid until the next call. The server may still
  // be reading the puts before from it: draw into it only once wait_until_read has returned.
  FrameMemory frame_memory(uint32_t width, uint32_t height);
  // Returns once the server has read every put so far; at once when it has.
  void wait_until_read();
  // The window's device size. A frame may be larger (a window below the layout's smallest size):
  // its part past the window's edges is drawn but never put.
  void set_window_size(uint32_t width, uint32_t height);
  // Puts these rectangles of the frame last asked for into the window at the same place, without
  // waiting for the server to read them (wait_until_read). Rectangles are cut to the frame and to
  // the window.
  void present(std::span<const toolkit::DeviceRect> rects);
  // Asks the server now to answer once it has read the last puts, so that wait_until_read, called
  // after other work, finds the answer there instead of waiting a round trip for it, and the window
  // thread sleeps once a frame, not twice. Nothing to ask when no put is unread.
  void ask_when_read();
  // The whole frame, as far as the window shows it.
  void present_all();
  bool uses_shared_memory() const { return shm_ != nullptr; }

 private:
  bool attach_segment(std::size_t bytes);
  void detach_segment();
  void present_shared(std::span<const toolkit::DeviceRect> rects);
  void present_plain(std::span<const toolkit::DeviceRect> rects);
  void put_plain(const toolkit::DeviceRect& rect);

  const XConnection& x_;
  const framework::XcbShmLibrary* shm_;
  xcb_window_t window_;
  xcb_gcontext_t gc_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t window_width_ = UINT32_MAX;
  uint32_t window_height_ = UINT32_MAX;
  // Shared-memory segment, when in use.
  xcb_shm_seg_t segment_ = 0;
  int segment_id_ = -1;
  uint8_t* segment_memory_ = nullptr;
  std::size_t segment_bytes_ = 0;
  // Puts from the segment the server may not have read yet, and the request whose answer says it has.
  bool unread_puts_ = false;
  std::optional<xcb_get_input_focus_cookie_t> read_answer_;
  // Plain memory otherwise, and the rows of a narrower rectangle packed for its request.
  std::vector<uint8_t> plain_memory_;
  std::vector<uint8_t> packed_rows_;
};

}  // namespace ambrisk
