#pragma once
#include <atomic>
#include <cstdint>

namespace ambrisk {

// What a window's frame loop has done so far; written by the window thread, read by anyone.
struct FrameCounts {
  std::atomic<uint64_t> ticks{0};       // polls that found the changed flag set
  std::atomic<uint64_t> recorded{0};    // frames the program drew into a recording
  std::atomic<uint64_t> unchanged{0};   // recordings that paint what the frame on screen paints: neither rasterised nor presented
  std::atomic<uint64_t> rasterised{0};  // frames drawn into pixels (only their changed tiles) and presented
  std::atomic<uint64_t> tiles{0};       // tiles those frames drew and presented
  std::atomic<uint64_t> exposed{0};     // frames presented again whole, from the kept pixels, for an exposure
  // With the frame check on: frames whose kept pixels were compared with the frame on screen
  // rasterised in full, and the pixels that differed (0 unless the damage missed a change).
  std::atomic<uint64_t> checked{0};
  std::atomic<uint64_t> differing_pixels{0};
};

}  // namespace ambrisk
