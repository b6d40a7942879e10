#pragma once

// RecordingShell: an event shell for widget tests that keeps what a widget published and signalled.
// Its time is the clock's at construction or at the last `next_event`; tests drive time with the
// toolkit's FakeClock.

#include <vector>

#include "toolkit/input/clock.h"
#include "toolkit/runtime/event_shell.h"

namespace test_support {

template <class Msg>
class RecordingShell {
 public:
  explicit RecordingShell(const toolkit::Clock& clock) : clock_(clock) { signals_.now = clock.now(); }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  toolkit::EventShell<Msg>& shell() { return shell_; }
  const std::vector<Msg>& messages() const { return messages_; }
  const toolkit::ShellSignals& signals() const { return signals_; }

  // Starts a fresh event at the clock's current time: no messages, nothing captured or requested.
  void next_event() {
    messages_.clear();
    signals_ = toolkit::ShellSignals{};
    signals_.now = clock_.now();
  }

 private:
  const toolkit::Clock& clock_;
  std::vector<Msg> messages_;
  toolkit::ShellSignals signals_;
  toolkit::EventShell<Msg> shell_{messages_, signals_};
};

}  // namespace test_support
