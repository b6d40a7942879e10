/*
 * Passes gesture events between threads with a queue and an eventfd. signal() makes the descriptor
 * readable; onFDIsSet resets it and drains the queue into calls on the host's component handler.
 * The last release deletes the object, which closes the descriptor.
 */
#include "framework/vst3/edit_delivery.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/logging/logger.h"

namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";

}  // namespace

EditDelivery* EditDelivery::create(ParameterServices& parameters, std::function<abi::IComponentHandler*()> handler) {
  // Non-blocking, so neither the write in signal() nor the read in onFDIsSet can stall its thread;
  // close-on-exec keeps the descriptor out of programs the process starts.
  const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd < 0) {
    log::writef(log::Level::Error, kLog, "editor: cannot make an eventfd: %s", std::strerror(errno));
    return nullptr;
  }
  return new EditDelivery(fd, parameters, std::move(handler));
}

EditDelivery::EditDelivery(int fd, ParameterServices& parameters, std::function<abi::IComponentHandler*()> handler)
    : fd_(fd), handler_(std::move(handler)), context_(parameters, HostApi::Vst3, [this] { signal(); }) {}

EditDelivery::~EditDelivery() { close(fd_); }

abi::tresult EditDelivery::queryInterface(const abi::TUID interface_id, void** obj) noexcept {
  if (obj == nullptr || interface_id == nullptr) return abi::kInvalidArgument;
  if (abi::same_uid(interface_id, abi::FUnknown::iid) || abi::same_uid(interface_id, abi::IEventHandler::iid)) {
    addRef();
    *obj = static_cast<abi::IEventHandler*>(this);
    return abi::kResultOk;
  }
  *obj = nullptr;
  return abi::kNoInterface;
}

uint32_t EditDelivery::release() noexcept {
  const uint32_t left = refs_.drop();
  if (left == 0) delete this;
  return left;
}

// Window thread. A full counter only means a wake-up is already pending.
void EditDelivery::signal() const {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void EditDelivery::onFDIsSet(abi::FileDescriptor fd) noexcept {
  if (fd != fd_) return;
  uint64_t count = 0;
  // One read takes the whole counter and resets it, so three signals can cost a single wake-up. It
  // must come before the drain: an event queued during the drain then signals afresh instead of
  // having its signal wiped out.
  [[maybe_unused]] const ssize_t got = read(fd_, &count, sizeof count);
  deliver();
}

void EditDelivery::deliver() noexcept {
  // Fetched anew for each delivery, so the handler current at that moment is used. Without one the
  // events are still drained, and lost.
  abi::IComponentHandler* handler = handler_();
  context_.drain([handler](const GestureEvent& event) {
    if (handler == nullptr) return;
    switch (event.kind) {
      case GestureEvent::Kind::Begin: handler->beginEdit(event.param_id); break;
      case GestureEvent::Kind::Value: handler->performEdit(event.param_id, event.normalized); break;
      case GestureEvent::Kind::End: handler->endEdit(event.param_id); break;
    }
  });
}

}  // namespace framework::vst3
