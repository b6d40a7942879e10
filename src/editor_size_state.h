#pragma once
#include <atomic>
#include <cstdint>

#include "src/atomic_float.h"

namespace vornikel {

// The editor window's logical size and scale, shared by the plug-in and its editor.
struct EditorSizeState {
  std::atomic<uint32_t> width{900};
  std::atomic<uint32_t> height{580};
  AtomicFloat scale{1.0f};
};

}  // namespace vornikel
