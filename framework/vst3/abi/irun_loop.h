/*
 * Declares both sides of the host's run loop: the view implements the two handler interfaces, and
 * the host implements IRunLoop and calls them back.
 */
#pragma once
// The host's UI-thread run loop on Linux: file descriptors and timers a view registers.
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

using FileDescriptor = int;
using TimerInterval = uint64_t;  // milliseconds

class IEventHandler : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
  // The descriptor is passed in, so one handler can serve several descriptors and tell them apart.
  virtual void onFDIsSet(FileDescriptor fd) noexcept = 0;

 protected:
  ~IEventHandler() = default;
};

class ITimerHandler : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
  // No argument says which timer fired, so timers that do different work need separate handler
  // objects.
  virtual void onTimer() noexcept = 0;

 protected:
  ~ITimerHandler() = default;
};

class IRunLoop : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
  // The host calls through this pointer later, so the handler must be unregistered before its
  // object is destroyed.
  virtual tresult registerEventHandler(IEventHandler* handler, FileDescriptor fd) noexcept = 0;
  virtual tresult unregisterEventHandler(IEventHandler* handler) noexcept = 0;
  virtual tresult registerTimer(ITimerHandler* handler, TimerInterval milliseconds) noexcept = 0;
  virtual tresult unregisterTimer(ITimerHandler* handler) noexcept = 0;

 protected:
  ~IRunLoop() = default;
};

}  // namespace framework::vst3::abi
