#pragma once
#include <cstdint>

#include "toolkit/font.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {

// Turns recorded frames into pixels for the presenter: 32-bit blue, green, red, unused, rows of
// width × 4 bytes, in device pixels (the logical frame times the scale). Window thread only.
class FrameCanvas {
 public:
  virtual ~FrameCanvas() = default;
  // The measurement the program lays its text out with; it matches what rasterize draws.
  virtual const toolkit::TextMeasure& text_measure() const = 0;
  virtual void rasterize(const toolkit::RecordingPainter& frame, float scale, uint8_t* pixels, uint32_t width, uint32_t height) = 0;
};

}  // namespace ambrisk
