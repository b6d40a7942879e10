#pragma once
#include <atomic>
#include <cstdint>

namespace ambrisk {

// What a window's frame loop has done so far; written by the window thread, read by anyone.
struct FrameCounts {
  std::atomic<uint64_t> ticks{0};       // polls that found the changed flag set
  std::atomic<uint64_t> recorded{0};    // frames the program drew into a recording
  std::atomic<uint64_t> unchanged{0};   // recordings equal to the frame on screen: neither rasterised nor presented
  std::atomic<uint64_t> rasterised{0};  // frames drawn into pixels and presented
  std::atomic<uint64_t> exposed{0};     // frames presented again, unchanged, for an exposure
};

}  // namespace ambrisk
