/*
 * Passes steps between two threads through a fixed ring: push fills a slot, then publishes it with
 * a release store of the tail, which pop acquires before copying.
 */
#include "framework/editor/gesture_queue.h"

namespace framework {

bool GestureQueue::push(const GestureEvent& event) {
  const size_t tail = tail_.load(std::memory_order_relaxed);
  // Both counters only grow, so their difference is the fill level: tail 4100 with head 4 is full.
  if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
  slots_[tail % kCapacity] = event;
  tail_.store(tail + 1, std::memory_order_release);
  return true;
}

std::optional<GestureEvent> GestureQueue::pop() {
  const size_t head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
  const GestureEvent event = slots_[head % kCapacity];
  head_.store(head + 1, std::memory_order_release);
  return event;
}

}  // namespace framework
