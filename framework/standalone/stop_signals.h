#pragma once
#include <chrono>
#include <functional>

namespace framework {

// SIGINT and SIGTERM, the standalone's stop signals: held blocked in every thread, they wait until
// its main thread takes them, so nothing runs inside a signal handler. Main thread.

// Blocks them in this thread and in every thread started after; call before any other starts.
void hold_stop_signals();
// The stop signal that came within `wait`, or 0.
int stop_signal_within(std::chrono::milliseconds wait);
// "SIGINT" or "SIGTERM".
const char* stop_signal_name(int signal_number);
// Runs `call` on a thread of its own while this thread takes the stop signals, for a call that may
// wait for good (on a server that does not answer); `on_long_wait` runs once, on this thread, when
// `call` has not returned within `long_wait`. 0 once it has returned. Otherwise the stop signal
// that came first, with `call` still running on a thread left to itself: what it uses must stay, so
// the caller ends the process without unwinding.
int call_taking_stop_signals(std::function<void()> call, std::chrono::milliseconds long_wait,
                             const std::function<void()>& on_long_wait);

}  // namespace framework
