/*
 * One process-wide atomic counts the live objects, and the destructor that takes it from 1 to 0
 * stops the clipboard service.
 */
#include "framework/plugin/live_instance.h"

#include <atomic>
#include <exception>

#include "framework/clipboard/clipboard.h"
#include "framework/logging/logger.h"

namespace framework {

namespace {

std::atomic<size_t> live_instances{0};

}  // namespace

LiveInstance::LiveInstance() { live_instances.fetch_add(1, std::memory_order_relaxed); }

// A copy counts as an instance of its own, since its destructor will also subtract one.
LiveInstance::LiveInstance(const LiveInstance&) : LiveInstance() {}

LiveInstance::~LiveInstance() {
  if (live_instances.fetch_sub(1, std::memory_order_acq_rel) == 1) shutdown_library_services();
}

size_t live_instance_count() { return live_instances.load(std::memory_order_relaxed); }

// Runs inside a destructor, so a std::exception is logged here and goes no further.
void shutdown_library_services() noexcept {
  try {
    shutdown_clipboard();
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, "framework", "stopping the clipboard service failed: %s", e.what());
  }
}

}  // namespace framework
