/*
 * Takes SIGINT and SIGTERM by waiting for them, which relies on their being blocked first by
 * hold_stop_signals. A call that may hang runs on a second thread, while the calling thread
 * alternates between short waits for its end and checks for a pending signal.
 */
#include "framework/standalone/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <future>
#include <memory>
#include <thread>

namespace framework {
namespace {

// How soon a stop signal is taken while a call runs.
constexpr std::chrono::milliseconds kCallPollPeriod{20};

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void hold_stop_signals() {
  const sigset_t set = stop_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int stop_signal_within(std::chrono::milliseconds wait) {
  const sigset_t set = stop_signals();
  // The whole wait goes into tv_nsec, which must stay below 1000000000, so `wait` has to be
  // shorter than a second: 20 ms gives 20000000.
  const timespec timeout{.tv_sec = 0, .tv_nsec = std::chrono::nanoseconds(wait).count()};
  const int signal_number = sigtimedwait(&set, nullptr, &timeout);
  return signal_number > 0 ? signal_number : 0;
}

const char* stop_signal_name(int signal_number) { return signal_number == SIGINT ? "SIGINT" : "SIGTERM"; }

int call_taking_stop_signals(std::function<void()> call, std::chrono::milliseconds long_wait,
                             const std::function<void()>& on_long_wait) {
  // Shared with the thread, so the promise outlives this function when a signal ends the wait
  // early.
  auto returned = std::make_shared<std::promise<void>>();
  std::future<void> done = returned->get_future();
  std::thread caller([call = std::move(call), returned] {
    call();
    returned->set_value();
  });
  const auto long_from = std::chrono::steady_clock::now() + long_wait;
  bool long_told = false;
  while (done.wait_for(kCallPollPeriod) != std::future_status::ready) {
    if (const int signal_number = stop_signal_within(std::chrono::milliseconds(0))) {
      // Destroying a thread that is still joinable would terminate the process.
      caller.detach();
      return signal_number;
    }
    if (!long_told && std::chrono::steady_clock::now() >= long_from) {
      long_told = true;
      on_long_wait();
    }
  }
  caller.join();
  return 0;
}

}  // namespace framework
