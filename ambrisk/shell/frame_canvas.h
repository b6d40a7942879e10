#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/canvas/tile_set.h"
#include "toolkit/font.h"
#include "toolkit/paint/frame_damage.h"
#include "toolkit/paint/placed_frame.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {

// Turns recorded frames into pixels for the presenter: 32-bit blue, green, red, unused, rows of
// width × 4 bytes, in device pixels (the logical frame times the scale). Window thread only.
class FrameCanvas {
 public:
  virtual ~FrameCanvas() = default;
  // The measurement the program lays its text out with; it matches what rasterize draws.
  virtual const toolkit::TextMeasure& text_measure() const = 0;
  // The recorded calls placed on a window of width × height device pixels at `scale`, with where
  // each can paint as this canvas draws it, into `frame` (whose memory is reused); `before`, when
  // given, a frame this canvas placed earlier, whose reaches the calls alike at both ends take; how
  // many calls those are.
  virtual toolkit::AlikeEnds place(toolkit::PlacedFrame& frame, std::vector<toolkit::RecordingPainter::Call> calls,
                                   float scale, uint32_t width, uint32_t height,
                                   const toolkit::PlacedFrame* before) const = 0;
  // Draws the tiles the damage touches into `pixels` (of the frame's window size), leaving the others
  // as they were; returns them.
  virtual toolkit::TileSet rasterize(const toolkit::PlacedFrame& frame, const toolkit::Damage& damage,
                                     uint8_t* pixels) = 0;
};

}  // namespace ambrisk
