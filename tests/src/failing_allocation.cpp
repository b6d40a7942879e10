/*
 * Replaces the global allocation functions so that tests can make allocations fail or count them.
 * The guard objects only flip per-thread flags, which the shared allocate() reads on each request
 * before it turns to malloc.
 */
#include "tests/src/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// Being a plain flag and not a depth, it is cleared by the first guard destroyed, even if another
// still lives on the thread.
thread_local bool allocations_fail = false;
thread_local bool allocations_counted = false;
thread_local std::size_t allocation_count = 0;

void* allocate(std::size_t size) {
  // Counted ahead of the failure check, so a refused request counts too.
  if (allocations_counted) ++allocation_count;
  if (allocations_fail) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for exhausted memory, while operator new must
  // return a non-null pointer even for size 0.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

// Goes through allocate() so that the nothrow forms are counted and refused alike.
void* allocate_or_null(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

namespace vornikel {

FailingAllocations::FailingAllocations() { allocations_fail = true; }
FailingAllocations::~FailingAllocations() { allocations_fail = false; }

CountedAllocations::CountedAllocations() {
  allocation_count = 0;
  allocations_counted = true;
}
CountedAllocations::~CountedAllocations() { allocations_counted = false; }
std::size_t CountedAllocations::count() const { return allocation_count; }

}  // namespace vornikel

// Every plain form is replaced, so that each allocation and its release meet in malloc and free.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate_or_null(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate_or_null(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
