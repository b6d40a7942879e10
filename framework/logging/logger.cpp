#include "framework/logging/logger.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

namespace framework::log {
namespace {

constexpr std::array<std::string_view, 5> kLabels = {"TRACE", "DEBUG", " INFO", " WARN", "ERROR"};
constexpr std::string_view kCrashTarget = "crash";
constexpr int kBacktraceDepth = 64;

// Read by the crash handlers, so a lock-free atomic rather than a field behind the mutex.
std::atomic<int> output_fd{STDERR_FILENO};

std::mutex line_mutex;  // one line at a time; guards test_sink
Sink test_sink;
std::atomic<bool> test_sink_set{false};
std::once_flag install_once;

bool printed(Level level) { return static_cast<int>(level) >= static_cast<int>(kPrintThreshold); }

// Async-signal-safe: only write(2).
void write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

// ---- Crash reports: no allocation, no lock, nothing but async-signal-safe calls.

// A line assembled in fixed storage; longer text is cut.
class CrashLine {
 public:
  CrashLine& add(std::string_view text) {
    for (const char c : text) {
      if (size_ == buffer_.size()) break;
      buffer_[size_++] = c;
    }
    return *this;
  }
  void write_to(int fd) const { write_all(fd, buffer_.data(), size_); }

 private:
  std::array<char, 1024> buffer_{};
  size_t size_ = 0;
};

// Only the first crash of the process is reported: a terminate that aborts, or a second thread
// faulting meanwhile, just chains to the previous handlers.
std::atomic<bool> crash_reported{false};

void report_crash(std::string_view what, std::string_view detail) {
  if (crash_reported.exchange(true)) return;
  char thread_name[17] = {};  // the kernel's 16 bytes and a terminator
  prctl(PR_GET_NAME, thread_name, 0, 0, 0);
  const int fd = output_fd.load();
  CrashLine line;
  line.add(kLabels[static_cast<size_t>(Level::Error)]).add(" ").add(kCrashTarget).add(": thread '").add(thread_name);
  line.add("': ").add(what).add(detail).add("\n");
  line.write_to(fd);
  void* frames[kBacktraceDepth];
  backtrace_symbols_fd(frames, backtrace(frames, kBacktraceDepth), fd);
}

struct FatalSignal {
  int number;
  std::string_view name;
  struct sigaction previous;
};

std::array<FatalSignal, 5> fatal_signals = {{
    {SIGSEGV, "SIGSEGV", {}},
    {SIGBUS, "SIGBUS", {}},
    {SIGFPE, "SIGFPE", {}},
    {SIGILL, "SIGILL", {}},
    {SIGABRT, "SIGABRT", {}},
}};

// Hands the signal to whoever handled it before us, so a host's crash reporter still runs.
// Their action is restored first: a default action is re-raised and takes effect when we return.
void chain_to_previous(const struct sigaction& previous, int number, siginfo_t* info, void* context) {
  sigaction(number, &previous, nullptr);
  if (previous.sa_handler == SIG_DFL) {
    raise(number);
  } else if (previous.sa_handler == SIG_IGN) {
    return;
  } else if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(number, info, context);
  } else {
    previous.sa_handler(number);
  }
}

void on_fatal_signal(int number, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  for (const FatalSignal& fatal : fatal_signals) {
    if (fatal.number != number) continue;
    report_crash("fatal signal ", fatal.name);
    chain_to_previous(fatal.previous, number, info, context);
    break;
  }
  errno = saved_errno;
}

void install_signal_handlers() {
  struct sigaction action = {};
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (FatalSignal& fatal : fatal_signals) sigaction(fatal.number, &action, &fatal.previous);
}

std::atomic<std::terminate_handler> previous_terminate{nullptr};

[[noreturn]] void on_terminate() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& exception) {
      report_crash("terminate: ", exception.what());
    } catch (...) {
      report_crash("terminate: ", "exception of unknown type");
    }
  } else {
    report_crash("terminate: ", "no active exception");
  }
  if (const std::terminate_handler previous = previous_terminate.load()) previous();
  std::abort();
}

// ---- Installation

void open_output() {
  const char* path = std::getenv("VORNIKEL_LOG");
  if (path == nullptr || *path == '\0') return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd >= 0) {
    output_fd.store(fd);
  } else {
    writef(Level::Warn, "logger", "cannot open VORNIKEL_LOG file %s; logging to standard error", path);
  }
}

// A host may unload the plug-in, but the handlers installed here stay with the process: so must
// the code they point to. The handle is kept for ever on purpose.
void pin_this_module() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&on_fatal_signal), &info) == 0 || info.dli_fname == nullptr) return;
  dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void install_now() {
  pin_this_module();
  open_output();
  // The first backtrace() loads the unwinder, which allocates: do it here, not in a signal handler.
  void* frame[1];
  backtrace(frame, 1);
  install_signal_handlers();
  previous_terminate.store(std::set_terminate(on_terminate));
}

}  // namespace

void install() { std::call_once(install_once, install_now); }

std::string_view label(Level level) { return kLabels[static_cast<size_t>(level)]; }

void write(Level level, std::string_view target, std::string_view message) noexcept {
  const bool print = printed(level);
  if (!print && !test_sink_set.load()) return;
  try {
    std::string line;
    if (print) {
      line.append(label(level)).append(" ").append(target).append(": ").append(message).append("\n");
    }
    const std::lock_guard lock(line_mutex);
    if (print) write_all(output_fd.load(), line.data(), line.size());
    if (test_sink) test_sink(level, target, message);
  } catch (...) {
    // Out of memory, or a throwing test sink: the line is lost, the caller carries on.
  }
}

namespace {

std::string format_message(const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  const int size = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (size <= 0) return {};
  std::string message(static_cast<size_t>(size), '\0');
  std::vsnprintf(message.data(), message.size() + 1, format, args);
  return message;
}

}  // namespace

void writef(Level level, const char* target, const char* format, ...) noexcept {
  if (!printed(level) && !test_sink_set.load()) return;
  std::string message;
  va_list args;
  va_start(args, format);
  try {
    message = format_message(format, args);
  } catch (...) {
    // As in write: the line is lost.
  }
  va_end(args);
  write(level, target, message);
}

void set_test_sink(Sink sink) {
  const std::lock_guard lock(line_mutex);
  test_sink = std::move(sink);
  test_sink_set.store(static_cast<bool>(test_sink));
}

}  // namespace framework::log
