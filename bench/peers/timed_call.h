#pragma once
#include <time.h>

#include <chrono>

#include "bench/plugin_harness.h"

namespace bench {

inline std::chrono::nanoseconds thread_cpu_now() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs `call` and returns what it alone cost on the wall and on this thread's CPU clock.
template <typename Call>
BlockCost timed_call(Call&& call) {
  const auto cpu_start = thread_cpu_now();
  const auto start = std::chrono::steady_clock::now();
  call();
  const auto end = std::chrono::steady_clock::now();
  const auto cpu_end = thread_cpu_now();
  return {end - start, cpu_end - cpu_start};
}

}  // namespace bench
