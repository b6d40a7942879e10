#pragma once
#include <atomic>
#include <bit>
#include <cstdint>

namespace vornikel {

// An f32 shared between threads, kept as its 32-bit pattern with relaxed loads and stores:
// readers need the latest value, never an ordering with other memory.
class AtomicFloat {
 public:
  explicit AtomicFloat(float value = 0.0f) : bits_(std::bit_cast<uint32_t>(value)) {}
  float load() const { return std::bit_cast<float>(bits_.load(std::memory_order_relaxed)); }
  void store(float value) { bits_.store(std::bit_cast<uint32_t>(value), std::memory_order_relaxed); }

 private:
  std::atomic<uint32_t> bits_;
};

}  // namespace vornikel
