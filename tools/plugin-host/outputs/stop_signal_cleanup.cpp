#include "tools/plugin-host/outputs/stop_signal_cleanup.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace plugin_host {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// Room for the temporaries of one run: render makes two at most, gui one at a time. A name longer
// than an open takes could not have been made.
struct Temporary {
  std::atomic<bool> recorded{false};
  char path[PATH_MAX] = {};
};
std::array<Temporary, 8> temporaries;

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kStopSignals) sigaddset(&set, signal_number);
  return set;
}

// Async-signal-safe: unlink, signal and raise only. The signal is held while this runs, so the one
// raised ends the process by its default action as soon as the handler returns.
void remove_temporaries_and_end(int signal_number) {
  for (const Temporary& temporary : temporaries) {
    if (temporary.recorded.load()) ::unlink(temporary.path);
  }
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

bool record(const std::string& path) {
  if (path.size() >= PATH_MAX) return false;
  for (Temporary& temporary : temporaries) {
    if (temporary.recorded.load()) continue;
    std::memcpy(temporary.path, path.c_str(), path.size() + 1);
    temporary.recorded.store(true);
    return true;
  }
  return false;
}

// The stop signals held off in this thread while it lives.
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    const sigset_t set = stop_signal_set();
    pthread_sigmask(SIG_BLOCK, &set, &before_);
  }
  ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

void remove_temporaries_on_stop_signals() {
  struct sigaction action {};
  action.sa_handler = remove_temporaries_and_end;
  action.sa_mask = stop_signal_set();
  for (int signal_number : kStopSignals) {
    struct sigaction started {};
    if (::sigaction(signal_number, nullptr, &started) == 0 && started.sa_handler == SIG_IGN) continue;
    ::sigaction(signal_number, &action, nullptr);
  }
}

int create_temporary_file(const std::string& path, int flags) {
  const StopSignalsHeld held;
  const int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 || record(path)) return fd;
  // Every record is taken: unrecorded, a stop signal would leave it.
  ::close(fd);
  ::unlink(path.c_str());
  errno = EMFILE;
  return -1;
}

void forget_temporary_file(const std::string& path) {
  for (Temporary& temporary : temporaries) {
    if (temporary.recorded.load() && path == temporary.path) temporary.recorded.store(false);
  }
}

}  // namespace plugin_host
