/*
 * Tests the logger on two paths. Ordinary lines go to a sink that LoggerSinkTest sets and clears
 * around each test, so they can be compared as records. Crash reports, the log file and the
 * standard error fallback are tested in child processes, which end by a signal, a handler or
 * _exit; the parent then judges the exit status and the captured standard error. Where a previous
 * handler was set up, its own exit code proves that the logger passed control on.
 */
#include "framework/logging/logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_file.h"

namespace framework::log {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

struct SinkLine {
  Level level;
  std::string target;
  std::string message;
  bool operator==(const SinkLine&) const = default;
};

class LoggerSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_test_sink([this](Level level, std::string_view target, std::string_view message) {
      // The views are copied because the text behind them need not outlive the call.
      lines_.push_back({level, std::string(target), std::string(message)});
    });
  }
  // The sink holds a pointer to this fixture, so it has to go before the fixture is destroyed.
  void TearDown() override { set_test_sink({}); }
  std::vector<SinkLine> lines_;
};

TEST(LoggerLabelTest, EveryLevelHasItsFiveCharacterLabel) {
  // Four-letter names are padded on the left, so INFO becomes " INFO" and the targets after the
  // labels line up.
  const std::vector<std::pair<Level, std::string_view>> cases = {
      {Level::Trace, "TRACE"}, {Level::Debug, "DEBUG"}, {Level::Info, " INFO"},
      {Level::Warn, " WARN"},  {Level::Error, "ERROR"},
  };
  for (const auto& [level, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(label(level), expected);
  }
}

TEST_F(LoggerSinkTest, EveryLevelReachesTheSinkWithItsTarget) {
  trace("clap", "process");
  debug("vst3", "bus");
  info("params", "loaded");
  warn("presets", "odd");
  error("logger", "bad");
  writef(Level::Trace, "engine", "key %d of %s", 12, "manual");
  const std::vector<SinkLine> expected = {
      {Level::Trace, "clap", "process"}, {Level::Debug, "vst3", "bus"},     {Level::Info, "params", "loaded"},
      {Level::Warn, "presets", "odd"},   {Level::Error, "logger", "bad"},   {Level::Trace, "engine", "key 12 of manual"},
  };
  EXPECT_EQ(lines_, expected);
}

TEST_F(LoggerSinkTest, AClearedSinkReceivesNothing) {
  set_test_sink({});
  error("logger", "unseen");
  EXPECT_TRUE(lines_.empty());
}

// The crash and file tests need a process of their own: the logger installs once per process and
// its handlers end the process. "threadsafe" re-executes the test binary for each child, so no
// earlier test's installation leaks into it.
class LoggerDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Child only: a fresh process whose logger goes to standard error, with no core file.
void prepare_child(const char* thread_name) {
  // An inherited VORNIKEL_LOG would send the lines to a file, where the parent could not see them.
  unsetenv("VORNIKEL_LOG");
  const rlimit no_core = {0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  // The crash report quotes this name, and the expected texts rely on it. Linux allows at most 15
  // characters.
  pthread_setname_np(pthread_self(), thread_name);
}

constexpr int kPreviousHandlerExit = 42;

// Plays the handler that was there before the logger. It uses only write and _exit, which may be
// called inside a signal handler, and its exit code tells the parent that it ran.
void previous_signal_handler(int, siginfo_t*, void*) {
  constexpr char kText[] = "previous handler ran\n";
  ::write(STDERR_FILENO, kText, sizeof kText - 1);
  _exit(kPreviousHandlerExit);
}

void install_previous_handler(int number) {
  struct sigaction action = {};
  action.sa_sigaction = previous_signal_handler;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

// The log line comes first, then the backtrace, then the handler that was there before.
auto crash_logged_then_chained(const std::string& report) {
  return ::testing::ResultOf(
      [report](const std::string& output) {
        const size_t logged = output.find(report);
        // The search for a frame starts at the report, so a "[0x" printed earlier does not count.
        // Without a report it starts at 0, and the check of logged below fails anyway.
        const size_t frame = output.find("[0x", logged == std::string::npos ? 0 : logged);
        const size_t chained = output.find("previous handler ran");
        return logged != std::string::npos && frame != std::string::npos && chained != std::string::npos &&
               logged < frame && frame < chained;
      },
      true);
}

struct SignalCase {
  int number;
  const char* name;
};
const SignalCase kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};

// Each signal gets a child of its own. The previous handler goes in before install(), so that the
// logger finds it there and can chain to it.
TEST_F(LoggerDeathTest, FatalSignalIsLoggedThenThePreviousHandlerRuns) {
  for (const SignalCase& signal_case : kFatalSignals) {
    SCOPED_TRACE(signal_case.name);
    EXPECT_EXIT(
        {
          prepare_child("crashy");
          install_previous_handler(signal_case.number);
          install();
          raise(signal_case.number);
        },
        ::testing::ExitedWithCode(kPreviousHandlerExit),
        crash_logged_then_chained(std::string("ERROR crash: thread 'crashy': fatal signal ") + signal_case.name));
  }
}

// With the default action in place beforehand, the process must still die of the same signal, so
// that its parent sees the real cause and not an ordinary exit.
TEST_F(LoggerDeathTest, FatalSignalWithDefaultActionStillKillsTheProcess) {
  for (const SignalCase& signal_case : kFatalSignals) {
    SCOPED_TRACE(signal_case.name);
    EXPECT_EXIT(
        {
          prepare_child("audio");
          signal(signal_case.number, SIG_DFL);
          install();
          raise(signal_case.number);
        },
        ::testing::KilledBySignal(signal_case.number),
        HasSubstr(std::string("ERROR crash: thread 'audio': fatal signal ") + signal_case.name));
  }
}

// Counts overlapping hits too, because each search resumes one character after the last hit: "aa"
// is found twice in "aaa".
size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Installed twice, the second handler would chain to the first and report the crash twice or loop.
TEST_F(LoggerDeathTest, InstallFromManyThreadsInstallsOnce) {
  // Eight threads race to install and one more call follows. A single "fatal signal" in the output
  // then shows that only one handler reported.
  EXPECT_EXIT(
      {
        prepare_child("main");
        install_previous_handler(SIGSEGV);
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) threads.emplace_back([] { install(); });
        for (std::thread& thread : threads) thread.join();
        install();
        raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(kPreviousHandlerExit),
      AllOf(::testing::ResultOf([](const std::string& output) { return count_of(output, "fatal signal"); }, 1u),
            HasSubstr("previous handler ran")));
}

// A terminate handler must not return, so this one ends the process itself.
[[noreturn]] void previous_terminate_handler() {
  constexpr char kText[] = "previous handler ran\n";
  ::write(STDERR_FILENO, kText, sizeof kText - 1);
  _exit(kPreviousHandlerExit);
}

// The exception is thrown and caught first, so that it is the current exception when
// std::terminate runs and its text can still be read from the handler.
TEST_F(LoggerDeathTest, TerminateLogsTheExceptionThenThePreviousHandlerRuns) {
  EXPECT_EXIT(
      {
        prepare_child("editor");
        std::set_terminate(previous_terminate_handler);
        install();
        try {
          throw std::runtime_error("speaker cone torn");
        } catch (...) {
          std::terminate();
        }
      },
      ::testing::ExitedWithCode(kPreviousHandlerExit),
      crash_logged_then_chained("ERROR crash: thread 'editor': terminate: speaker cone torn"));
}

// Gives an empty string if the file cannot be opened, which the expected lines in the parent's
// check would then reveal.
std::string file_contents(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The child logs into a file of its own and prints that file, so the parent can judge it.
TEST_F(LoggerDeathTest, LinesAtOrAboveInfoGoToTheVornikelLogFile) {
  // The << and >> marks enclose the file's contents, so the match also fails if a trace or debug
  // line, or anything else, got into the file.
  EXPECT_EXIT(
      {
        prepare_child("main");
        const std::string path = test_support::temp_file("vornikel.log");
        setenv("VORNIKEL_LOG", path.c_str(), 1);
        install();
        setenv("VORNIKEL_LOG", "/nonexistent/other.log", 1);
        install();  // already installed: keeps the first file
        trace("clap", "process");
        debug("vst3", "bus");
        info("params", "loaded");
        warn("presets", "odd");
        writef(Level::Error, "logger", "code %d", 7);
        const std::string logged = file_contents(path);
        std::fputs(("<<" + logged + ">>").c_str(), stderr);
        std::fflush(stderr);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), HasSubstr("<< INFO params: loaded\n WARN presets: odd\nERROR logger: code 7\n>>"));
}

// The level limit holds without install() too: the warning is printed, the debug line is not.
TEST_F(LoggerDeathTest, LinesBeforeInstallationGoToStandardError) {
  EXPECT_EXIT(
      {
        prepare_child("main");
        warn("clap", "early");
        debug("clap", "hidden");
        _exit(0);
      },
      ::testing::ExitedWithCode(0), AllOf(HasSubstr(" WARN clap: early\n"), Not(HasSubstr("hidden"))));
}

}  // namespace
}  // namespace framework::log
