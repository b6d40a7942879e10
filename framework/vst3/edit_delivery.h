#pragma once
#include <functional>

#include "framework/editor/queued_host_context.h"
#include "framework/vst3/abi/icomponent_handler.h"
#include "framework/vst3/abi/irun_loop.h"
#include "framework/vst3/ref_count.h"

namespace framework::vst3 {

// Carries an editor's gesture steps from its window thread to the host's UI thread: each step
// is queued and an eventfd is signalled; the host's run loop calls onFDIsSet on its UI thread,
// and there the steps become beginEdit, performEdit and endEdit. Reference-counted, since the
// run loop may hold it; the creator holds the first reference.
class EditDelivery final : public abi::IEventHandler {
 public:
  // Null when no eventfd can be made (logged).
  static EditDelivery* create(ParameterServices& parameters, std::function<abi::IComponentHandler*()> handler);

  abi::tresult queryInterface(const abi::TUID interface_id, void** obj) noexcept override;
  uint32_t addRef() noexcept override { return refs_.add(); }
  uint32_t release() noexcept override;
  void onFDIsSet(abi::FileDescriptor fd) noexcept override;

  QueuedHostContext& context() { return context_; }
  abi::FileDescriptor fd() const { return fd_; }
  // UI thread: every waiting step to the host's component handler, oldest first.
  void deliver() noexcept;

 private:
  EditDelivery(int fd, ParameterServices& parameters, std::function<abi::IComponentHandler*()> handler);
  ~EditDelivery();
  void signal() const;

  int fd_;
  std::function<abi::IComponentHandler*()> handler_;
  QueuedHostContext context_;
  RefCount refs_;
};

}  // namespace framework::vst3
