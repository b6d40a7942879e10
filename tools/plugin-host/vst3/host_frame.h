#pragma once
// The host's frame around a plug-in's view, which is also the host's UI-thread run loop: file
// descriptors the view watches and timers it sets, served by run_once on the thread that calls
// it (the host's UI thread).
#include <chrono>
#include <vector>

#include "framework/vst3/abi/iplug_view.h"
#include "framework/vst3/abi/irun_loop.h"

namespace plugin_host {

class HostFrame final : public framework::vst3::abi::IPlugFrame, public framework::vst3::abi::IRunLoop {
 public:
  using tresult = framework::vst3::abi::tresult;
  using ViewRect = framework::vst3::abi::ViewRect;

  HostFrame() = default;
  HostFrame(const HostFrame&) = delete;
  HostFrame& operator=(const HostFrame&) = delete;
  ~HostFrame();

  tresult queryInterface(const framework::vst3::abi::TUID interface_id, void** obj) noexcept override;
  // The host owns the frame: the count starts at 1 and release never deletes.
  uint32_t addRef() noexcept override { return ++refs_; }
  uint32_t release() noexcept override { return --refs_; }
  uint32_t references() const { return refs_; }

  // Resizes as asked: the view hears onSize at once.
  tresult resizeView(framework::vst3::abi::IPlugView* view, ViewRect* new_size) noexcept override;

  tresult registerEventHandler(framework::vst3::abi::IEventHandler* handler,
                               framework::vst3::abi::FileDescriptor fd) noexcept override;
  tresult unregisterEventHandler(framework::vst3::abi::IEventHandler* handler) noexcept override;
  tresult registerTimer(framework::vst3::abi::ITimerHandler* handler,
                        framework::vst3::abi::TimerInterval milliseconds) noexcept override;
  tresult unregisterTimer(framework::vst3::abi::ITimerHandler* handler) noexcept override;

  // Waits up to `timeout` for a watched descriptor, then serves the ready ones and the timers
  // that are due. False when nothing was served.
  bool run_once(std::chrono::milliseconds timeout);
  size_t handler_count() const { return handlers_.size(); }
  // The sizes the view asked for, in order.
  std::vector<ViewRect> resizes;

 private:
  struct Handler {
    framework::vst3::abi::IEventHandler* handler;
    int fd;
  };
  struct Timer {
    framework::vst3::abi::ITimerHandler* handler;
    std::chrono::milliseconds interval;
    std::chrono::steady_clock::time_point due;
  };
  bool serve_timers();

  std::vector<Handler> handlers_;  // one reference held each
  std::vector<Timer> timers_;      // one reference held each
  uint32_t refs_ = 1;
};

}  // namespace plugin_host
