#pragma once
// Waiting for something another thread or process does, bounded, never on the wall clock alone.
#include <chrono>
#include <thread>

namespace test_support {

// Waits (bounded) until `done` holds, polling every few milliseconds; false when it did not in time.
template <class Condition>
bool eventually(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace test_support
