#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/editor/gesture_queue.h"
#include "framework/editor/host_context.h"
#include "framework/params/parameter_services.h"

namespace framework {

// The HostContext both adapters hand their editor windows. A set value is stored in the
// parameter at once (so the audio thread sees it at its next block whatever the host does with
// the edit); every step is queued for the adapter to hand to the host on the host's own thread,
// and `wake` tells the adapter that a step is waiting. Steps on a parameter that is not the
// instance's, and ends without a begin, are ignored.
class QueuedHostContext final : public HostContext {
 public:
  // Main thread. `wake` runs on the window thread after each queued step.
  QueuedHostContext(ParameterServices& parameters, HostApi api, std::function<void()> wake);

  // Window thread.
  void begin_gesture(ParameterRef parameter) override;
  void set_normalized(ParameterRef parameter, float normalized) override;
  void end_gesture(ParameterRef parameter) override;
  HostApi host_api() const override { return api_; }
  EditorWindowSize window_size() const override;

  // Main thread, whenever the window's size or scale changes.
  void set_window_size(const EditorWindowSize& size);
  // Main thread, once the window thread is joined: an end for every gesture still open.
  void end_open_gestures();
  // The consumer: hands every waiting step to `take`, oldest first.
  template <typename Take>
  void drain(Take&& take) {
    while (const std::optional<GestureEvent> event = queue_.pop()) take(*event);
  }
  // Steps lost because the queue was full since the last call, counted from zero again.
  uint64_t take_dropped() { return dropped_.exchange(0, std::memory_order_relaxed); }

 private:
  std::optional<size_t> index_of(ParameterRef parameter) const;
  void queue(const GestureEvent& event);

  ParameterServices& parameters_;
  HostApi api_;
  std::function<void()> wake_;
  std::vector<std::pair<const Parameter*, size_t>> by_parameter_;  // sorted by address
  std::vector<uint32_t> open_gestures_;                             // per index; window thread
  GestureQueue queue_;
  std::atomic<uint64_t> dropped_{0};
  mutable std::mutex size_mutex_;
  EditorWindowSize size_;
};

}  // namespace framework
