#pragma once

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

}  // namespace vornikel
