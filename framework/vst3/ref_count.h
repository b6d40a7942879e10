#pragma once
#include <atomic>
#include <cstdint>

namespace framework::vst3 {

// The reference count of one of our VST3 objects; it starts at 1 for its creator.
class RefCount {
 public:
  uint32_t add() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
  // The count after dropping one reference; the object deletes itself at 0.
  uint32_t drop() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

 private:
  std::atomic<uint32_t> count_{1};
};

}  // namespace framework::vst3
