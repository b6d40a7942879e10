#include "drevolt/osc_buffer/osc_buffer.h"

namespace drevolt {

namespace {
constexpr std::size_t kIndexMask = OscBuffer::kRingLength - 1;
}

OscBuffer::OscBuffer() {
  for (auto& cell : samples_) cell.store(0.0f, std::memory_order_relaxed);
}

void OscBuffer::push(float x) {
  const std::size_t w = write_index_;
  // A pending trigger is never replaced by a later crossing; NaN compares false and never arms.
  if (pending_trigger_ == kNoTrigger && last_sample_ <= 0.0f && x > kTriggerThreshold) {
    pending_trigger_ = static_cast<std::ptrdiff_t>(w);
  }
  last_sample_ = x;
  samples_[w].store(x, std::memory_order_relaxed);

  const std::size_t next = w + 1;
  const std::size_t read_start = read_start_.load(std::memory_order_relaxed);
  const auto trigger = static_cast<std::size_t>(pending_trigger_);
  if (pending_trigger_ != kNoTrigger && ((next - trigger) & kIndexMask) >= kWindowLength) {
    // The window that starts at the triggering sample is complete.
    read_start_.store(trigger, std::memory_order_relaxed);
    pending_trigger_ = kNoTrigger;
  } else if (((next - read_start) & kIndexMask) == kRingLength - 1) {
    // The writer is about to overrun the window: show the newest 1024 samples instead.
    read_start_.store((w + kWindowLength + 1) & kIndexMask, std::memory_order_relaxed);
  }
  write_index_ = next & kIndexMask;
}

std::array<float, OscBuffer::kWindowLength> OscBuffer::snapshot() const {
  std::array<float, kWindowLength> window;
  const std::size_t start = read_start_.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < kWindowLength; ++i) {
    window[i] = samples_[(start + i) & kIndexMask].load(std::memory_order_relaxed);
  }
  return window;
}

}  // namespace drevolt
