#pragma once
#include <atomic>
#include <cstdint>

namespace framework {

// The editor window's logical size and scale, shared by a plug-in instance and its editor; any
// thread, relaxed: readers want the latest value, never an ordering with other memory.
struct EditorSizeState {
  std::atomic<uint32_t> width{900};
  std::atomic<uint32_t> height{580};
  std::atomic<float> scale{1.0f};
};

}  // namespace framework
