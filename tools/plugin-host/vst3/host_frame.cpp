/*
 * Runs a small poll-based event loop for a plug-in's view and answers the view's calls for
 * resizing, descriptors and timers. Registration fills two lists, and run_once turns them into one
 * poll call: the descriptors are what it waits on, and the nearest timer shortens the wait.
 * Callbacks may change the lists while they are being served, so neither loop keeps an iterator
 * across a callback. There is no lock, so registration and run_once belong on the same thread.
 */
#include "tools/plugin-host/vst3/host_frame.h"

#include <poll.h>

#include <algorithm>

namespace plugin_host {

namespace vst3 = framework::vst3::abi;

// Gives back the references of handlers and timers still registered when the frame goes.
HostFrame::~HostFrame() {
  for (const Handler& h : handlers_) h.handler->release();
  for (const Timer& t : timers_) t.handler->release();
}

vst3::tresult HostFrame::queryInterface(const vst3::TUID interface_id, void** obj) noexcept {
  if (obj == nullptr || interface_id == nullptr) return vst3::kInvalidArgument;
  // Each id gets the pointer of its own base: with two bases the addresses differ, so one shared
  // pointer would reach the wrong method table.
  if (vst3::same_uid(interface_id, vst3::FUnknown::iid) || vst3::same_uid(interface_id, vst3::IPlugFrame::iid)) {
    *obj = static_cast<vst3::IPlugFrame*>(this);
  } else if (vst3::same_uid(interface_id, vst3::IRunLoop::iid)) {
    *obj = static_cast<vst3::IRunLoop*>(this);
  } else {
    *obj = nullptr;
    return vst3::kNoInterface;
  }
  addRef();
  return vst3::kResultOk;
}

vst3::tresult HostFrame::resizeView(vst3::IPlugView* view, ViewRect* new_size) noexcept {
  if (view == nullptr || new_size == nullptr) return vst3::kInvalidArgument;
  // Recorded before onSize, which may change the rect or ask for another size in turn.
  resizes.push_back(*new_size);
  return view->onSize(new_size);
}

vst3::tresult HostFrame::registerEventHandler(vst3::IEventHandler* handler, vst3::FileDescriptor fd) noexcept {
  if (handler == nullptr || fd < 0) return vst3::kInvalidArgument;
  handler->addRef();
  handlers_.push_back({handler, fd});
  return vst3::kResultOk;
}

vst3::tresult HostFrame::unregisterEventHandler(vst3::IEventHandler* handler) noexcept {
  const auto gone = std::remove_if(handlers_.begin(), handlers_.end(), [handler](const Handler& h) {
    return h.handler == handler;
  });
  if (gone == handlers_.end()) return vst3::kInvalidArgument;
  for (auto it = gone; it != handlers_.end(); ++it) it->handler->release();
  handlers_.erase(gone, handlers_.end());
  return vst3::kResultOk;
}

vst3::tresult HostFrame::registerTimer(vst3::ITimerHandler* handler, vst3::TimerInterval milliseconds) noexcept {
  if (handler == nullptr || milliseconds == 0) return vst3::kInvalidArgument;
  handler->addRef();
  const std::chrono::milliseconds interval(milliseconds);
  // The first call comes one full interval after registration. The steady clock keeps a change of
  // the system time from moving it.
  timers_.push_back({handler, interval, std::chrono::steady_clock::now() + interval});
  return vst3::kResultOk;
}

vst3::tresult HostFrame::unregisterTimer(vst3::ITimerHandler* handler) noexcept {
  const auto gone =
      std::remove_if(timers_.begin(), timers_.end(), [handler](const Timer& t) { return t.handler == handler; });
  if (gone == timers_.end()) return vst3::kInvalidArgument;
  for (auto it = gone; it != timers_.end(); ++it) it->handler->release();
  timers_.erase(gone, timers_.end());
  return vst3::kResultOk;
}

// The time is read once for the whole pass. As intervals are at least 1 ms, a timer set anew from
// it cannot come due again in the same pass.
bool HostFrame::serve_timers() {
  bool served = false;
  const auto now = std::chrono::steady_clock::now();
  // By index: a timer may unregister itself or another one.
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].due > now) continue;
    // Set before onTimer, since the callback may remove this entry and leave the index pointing
    // elsewhere. Counting from now drops missed periods: a 10 ms timer served 35 ms late fires
    // once, not three times.
    timers_[i].due = now + timers_[i].interval;
    timers_[i].handler->onTimer();
    served = true;
  }
  return served;
}

bool HostFrame::run_once(std::chrono::milliseconds timeout) {
  std::vector<pollfd> fds;
  for (const Handler& h : handlers_) fds.push_back({.fd = h.fd, .events = POLLIN, .revents = 0});
  auto wait = timeout;
  const auto now = std::chrono::steady_clock::now();
  for (const Timer& t : timers_) {
    // An overdue timer gives 0 here; a negative wait would make poll block without limit. With a
    // timeout of 50 ms and a timer due in 20 ms, the wait is 20 ms.
    wait = std::min(wait, std::max(std::chrono::milliseconds(0),
                                   std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now)));
  }
  const int ready = poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
  bool served = false;
  if (ready > 0) {
    // Handlers are looked up again: one may have left the loop while another was served.
    for (const pollfd& p : fds) {
      // Errors and hang-ups count as ready too, as poll reports them unasked and would return at
      // once each time if nobody dealt with them.
      if ((p.revents & (POLLIN | POLLERR | POLLHUP)) == 0) continue;
      const auto it = std::find_if(handlers_.begin(), handlers_.end(), [&p](const Handler& h) { return h.fd == p.fd; });
      if (it == handlers_.end()) continue;
      it->handler->onFDIsSet(p.fd);
      served = true;
    }
  }
  // serve_timers stands first so that a served descriptor cannot short-circuit it away.
  return serve_timers() || served;
}

}  // namespace plugin_host
