/*
 * Mints widget names from one atomic counter shared by all callers.
 */
#include "toolkit/runtime/widget_id.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace toolkit {

WidgetId WidgetId::unique() {
  static std::atomic<std::uint64_t> counter{0};
  // Relaxed order suffices: uniqueness needs only the atomic increment.
  return {"#" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed) + 1)};
}

}  // namespace toolkit
