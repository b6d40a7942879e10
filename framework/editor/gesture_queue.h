#pragma once
// The editor's gesture steps on their way to the host: one producer (the window thread, or the
// main thread once the window is joined) and one consumer (the thread that hands them to the
// host), without locks or allocation.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace framework {

struct GestureEvent {
  enum class Kind : uint8_t { Begin, Value, End };
  Kind kind = Kind::Begin;
  uint32_t param_id = 0;  // the numeric parameter id both standards use
  double plain = 0.0;        // Value only
  double normalized = 0.0;   // Value only
};

class GestureQueue {
 public:
  static constexpr size_t kCapacity = 4096;

  // Producer. False when full: the event is dropped.
  bool push(const GestureEvent& event);
  // Consumer. The oldest event, or none.
  std::optional<GestureEvent> pop();

 private:
  std::array<GestureEvent, kCapacity> slots_{};
  std::atomic<size_t> head_{0};  // next to pop; written by the consumer
  std::atomic<size_t> tail_{0};  // next to push; written by the producer
};

}  // namespace framework
