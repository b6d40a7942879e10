#pragma once
// The scope ring: the audio thread pushes every output sample, the editor copies a 1024-sample
// window that starts at a rising edge whenever it draws. Single writer (audio thread), any
// number of readers; nobody waits. Cells and the window start are relaxed atomics, so a
// snapshot taken during pushes may mix two consecutive windows, and nothing more.
#include <array>
#include <atomic>
#include <cstddef>

namespace drevolt {

class OscBuffer {
 public:
  static constexpr std::size_t kRingLength = 2048;
  static constexpr std::size_t kWindowLength = 1024;
  static constexpr float kTriggerThreshold = 0.01f;

  // A zero-filled ring; built once with the plug-in and never cleared.
  OscBuffer();
  OscBuffer(const OscBuffer&) = delete;
  OscBuffer& operator=(const OscBuffer&) = delete;

  // Audio thread, once per rendered sample; constant time.
  void push(float x);
  // Any thread: the window's 1024 cells from its start, oldest first. Changes nothing.
  std::array<float, kWindowLength> snapshot() const;

 private:
  static_assert(std::atomic<float>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free);
  static constexpr std::ptrdiff_t kNoTrigger = -1;

  std::array<std::atomic<float>, kRingLength> samples_;
  // Touched by the audio thread only: the next cell to write, the armed trigger, the last value.
  std::size_t write_index_ = 0;
  std::atomic<std::size_t> read_start_{0};
  std::ptrdiff_t pending_trigger_ = kNoTrigger;
  float last_sample_ = 0.0f;
};

}  // namespace drevolt
