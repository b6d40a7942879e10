#include "framework/clipboard/clipboard.h"

#include <mutex>

#include "framework/clipboard/clipboard_service.h"

namespace framework {
namespace {

struct ServiceRegistry {
  std::mutex mutex;
  std::shared_ptr<ClipboardService> service;  // under mutex

  // Last resort for a process that ends without shutdown_clipboard(): a thread still running
  // when its std::thread is destroyed would terminate the process.
  ~ServiceRegistry() {
    if (service) service->stop();
  }
};

ServiceRegistry& registry() {
  static ServiceRegistry instance;
  return instance;
}

}  // namespace

ClipboardOpening Clipboard::open() {
  ServiceRegistry& services = registry();
  std::lock_guard lock(services.mutex);
  if (!services.service || !services.service->running()) {
    // A service whose connection broke has ended its thread; this joins it.
    if (services.service) services.service->stop();
    std::string reason;
    services.service = ClipboardService::start(reason);
    if (!services.service) return {std::nullopt, reason};
  }
  return {Clipboard(services.service), {}};
}

Clipboard::Clipboard(std::shared_ptr<ClipboardService> service) : service_(std::move(service)) {}

ClipboardStatus Clipboard::set_text(std::string text) { return {service_->set_text(std::move(text)).error}; }

ClipboardText Clipboard::get_text(std::chrono::milliseconds timeout) { return service_->get_text(timeout); }

void shutdown_clipboard() {
  ServiceRegistry& services = registry();
  std::lock_guard lock(services.mutex);
  if (!services.service) return;
  services.service->stop();
  services.service.reset();
}

}  // namespace framework
