#pragma once
// A count of the changes made to a group of parameters, so that the audio thread can tell with
// one load whether anything in the group changed since it last looked.
#include <atomic>
#include <cstdint>

namespace framework {

class ParameterChanges {
 public:
  // Any thread, after the change itself is stored: a value, modulation or smoother request of
  // one of the group's parameters changed.
  void note() { count_.fetch_add(1, std::memory_order_release); }
  // Any thread: changes so far (wrapping). A count other than the one last seen means that
  // something changed; everything stored before that note is visible after this load.
  uint32_t count() const { return count_.load(std::memory_order_acquire); }

 private:
  std::atomic<uint32_t> count_{0};
};

}  // namespace framework
