#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "ambrisk/shell/x_connection.h"

namespace ambrisk {

// Puts frames into the window: through a MIT-SHM segment where the server offers it, by plain
// put-image requests (in strips that fit the request limit) where it does not. Pixels are 32 bits,
// blue, green, red, unused in memory: cairo's RGB24 and ARGB32 layouts and the X server's for a
// 24-bit true-colour visual on this platform.
class FramePresenter {
 public:
  // `shm` null: plain put-image only.
  FramePresenter(const XConnection& x, const framework::XcbShmLibrary* shm, xcb_window_t window);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Memory for one frame, rows of width × 4 bytes; valid until the next call.
  uint8_t* frame_memory(uint32_t width, uint32_t height);
  // Sends the frame last asked for and waits until the server has read it, so the memory may be
  // drawn again at once.
  void present();
  bool uses_shared_memory() const { return shm_ != nullptr; }

 private:
  bool attach_segment(std::size_t bytes);
  void detach_segment();
  void present_shared();
  void present_plain();

  const XConnection& x_;
  const framework::XcbShmLibrary* shm_;
  xcb_window_t window_;
  xcb_gcontext_t gc_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  // Shared-memory segment, when in use.
  xcb_shm_seg_t segment_ = 0;
  int segment_id_ = -1;
  uint8_t* segment_memory_ = nullptr;
  std::size_t segment_bytes_ = 0;
  // Plain memory otherwise.
  std::vector<uint8_t> plain_memory_;
};

}  // namespace ambrisk
