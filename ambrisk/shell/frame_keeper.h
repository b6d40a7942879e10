#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ambrisk/shell/frame_canvas.h"
#include "toolkit/paint/placed_frame.h"
#include "toolkit/runtime/window_program.h"

namespace ambrisk {

// Keeps the frame on screen, and brings the window's kept pixels to the program's next frame: it
// records the frame, compares it with the one on screen and rasterises only the tiles where they
// differ. Window thread only.
class FrameKeeper {
 public:
  // The canvas must outlive the keeper.
  explicit FrameKeeper(FrameCanvas& canvas) : canvas_(canvas) {}

  // Draws the program's next frame into `pixels` (width × height device pixels at `scale`, rows of
  // width × 4 bytes) and makes it the frame on screen. `pixels_kept`: they still hold the frame on
  // screen; when they do not (a first frame, memory lost or made anew), every tile is drawn. Returns
  // the tiles drawn: none when the frame paints what the one on screen painted.
  toolkit::TileSet draw(toolkit::WindowProgram& program, uint8_t* pixels, bool pixels_kept, float scale, uint32_t width,
                        uint32_t height);
  // draw()'s three stages one by one, for a window that gets its memory after the recording and a
  // bench that times them: the program's calls recorded;
  // placed on the window and compared with the frame on screen; the damage rasterised, and the frame
  // made the one on screen.
  void record(toolkit::WindowProgram& program);
  toolkit::Damage compare(bool pixels_kept, float scale, uint32_t width, uint32_t height);
  toolkit::TileSet rasterize(const toolkit::Damage& damage, uint8_t* pixels);
  bool has_frame() const { return on_screen_ != nullptr; }
  // The frame on screen; null before the first.
  const toolkit::PlacedFrame* on_screen() const { return on_screen_.get(); }
  // How many pixels of `pixels` differ from the frame on screen rasterised in full: a check that the
  // damage missed nothing (0), for tests. None before the first frame.
  uint64_t differing_pixels(const uint8_t* pixels);

 private:
  FrameCanvas& canvas_;
  std::unique_ptr<toolkit::PlacedFrame> on_screen_;
  // The frame being drawn; between frames, the one that was on screen before, kept for its memory: a
  // frame's calls and extents, made anew at every frame, would otherwise go back to the system and
  // be faulted in again.
  std::unique_ptr<toolkit::PlacedFrame> next_ = std::make_unique<toolkit::PlacedFrame>();
  std::vector<uint8_t> full_frame_;
};

}  // namespace ambrisk
