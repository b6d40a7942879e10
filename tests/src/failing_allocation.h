#pragma once
#include <cstddef>

namespace vornikel {

// While one of these lives, every allocation through operator new on this thread throws
// std::bad_alloc (the test executable replaces the global allocation functions).
class FailingAllocations {
 public:
  FailingAllocations();
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

// Counts the allocations through operator new on this thread while it lives (one at a time).
class CountedAllocations {
 public:
  CountedAllocations();
  ~CountedAllocations();
  CountedAllocations(const CountedAllocations&) = delete;
  CountedAllocations& operator=(const CountedAllocations&) = delete;

  std::size_t count() const;
};

}  // namespace vornikel
