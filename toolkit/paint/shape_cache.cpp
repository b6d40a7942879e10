/*
 * Hands out ids from an atomic counter; fetch_add returns the old value, so the first id is 1.
 */
#include "toolkit/paint/shape_cache.h"

#include <atomic>

namespace toolkit {

std::uint64_t next_shape_cache_id() {
  static std::atomic<std::uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace toolkit
