#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A program a test runs beside itself, with pipes to its standard input and output; its standard
// error goes to `error_path` (discarded by default). It starts with SIGXFSZ, SIGINT, SIGTERM and SIGHUP
// at their defaults. Destroying it kills and reaps a child still running.
class ChildProcess {
 public:
  // `argv[0]` is looked up in PATH. Check started().
  explicit ChildProcess(const std::vector<std::string>& argv, const std::string& error_path = "/dev/null");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Writes all of `bytes`, blocking while the child does not read; the input stays open.
  void write_input(std::string_view bytes);
  // Writes all of `bytes` (blocking while the child does not read), then closes its input.
  void finish_input(std::string_view bytes);
  // Reads up to the first line feed (not included). False on end of output or after `limit`.
  bool read_line(std::string& line, std::chrono::milliseconds limit);
  // Reads the rest of the output. False when the output has not ended after `limit`.
  bool read_all(std::string& output, std::chrono::milliseconds limit);
  void send_signal(int signal_number);
  // Reaps the child; its exit status, or -1 when a signal ended it.
  int wait_for_exit();
  // Reaps the child; its status as waitpid gives it, which tells the signal that ended it; -1 when
  // there is no child.
  int wait_for_status();

 private:
  // Reads what is there into pending_; false at end of output or when `deadline` has passed.
  bool read_some(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int input_fd_ = -1;
  int output_fd_ = -1;
  std::string pending_;
};

// Runs a program to its end: true when it exited with 0 and its output ended within 20 s. Its standard
// output goes into `output` when given.
bool run_program(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace test_support
