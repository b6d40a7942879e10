/*
 * Starts a program through posix_spawnp with pipes on its standard input and output, then feeds
 * it, reads it and reaps it. Every read goes through read_some, which appends to pending_;
 * read_line and read_all take their results from that buffer, so bytes read past a line stay for
 * the next call. A pid_ above 0 means a child not yet reaped, and both signalling and waiting
 * check it first.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace test_support {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& error_path) {
  int input[2];
  int output[2];
  // Close-on-exec keeps the parent's pipe ends out of the child; the copies dup2 makes on
  // descriptors 0 and 1 do not carry the flag.
  if (pipe2(input, O_CLOEXEC) != 0) return;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The pointers refer to the strings in `argv`, and the closing null marks the end of the list
  // for exec.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The file-size and stop signals at their defaults, whatever this process does with them (an
  // ignored signal would be inherited through exec, as a shell leaves SIGINT ignored for a job it
  // starts in the background): a program under a file-size limit or sent a stop signal shows its own
  // handling.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal_number : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal_number);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends: while it still held output[1], reading the output would
  // never reach its end.
  close(input[0]);
  close(output[1]);
  input_fd_ = input[1];
  output_fd_ = output[0];
  if (failed == 0) pid_ = pid;
}

ChildProcess::~ChildProcess() {
  if (input_fd_ >= 0) close(input_fd_);
  if (output_fd_ >= 0) close(output_fd_);
  // wait_for_status sets pid_ back to -1, so a child already reaped is not signalled again; kill
  // with -1 would address every process this one may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    wait_for_exit();
  }
}

void ChildProcess::write_input(std::string_view bytes) {
  while (!bytes.empty() && input_fd_ >= 0) {
    // A pipe may take only part of the bytes, so the loop goes on with the rest; an interrupted
    // write is simply repeated.
    const ssize_t written = write(input_fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ChildProcess::finish_input(std::string_view bytes) {
  write_input(bytes);
  close(input_fd_);
  input_fd_ = -1;
}

bool ChildProcess::read_line(std::string& line, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::size_t end;
  while ((end = pending_.find('\n')) == std::string::npos) {
    if (!read_some(deadline)) return false;
  }
  // With "ab\ncd" pending, `line` becomes "ab" and "cd" stays for the next read.
  line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  return true;
}

bool ChildProcess::read_all(std::string& output, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (read_some(deadline)) {
  }
  output = std::move(pending_);
  pending_.clear();
  // read_some returns false for an ended output and for a passed deadline alike, so the clock
  // tells them apart.
  return std::chrono::steady_clock::now() < deadline;
}

bool ChildProcess::read_some(std::chrono::steady_clock::time_point deadline) {
  // Rounding up turns 0.4 ms left into a 1 ms wait; rounding down would give 0 and report a
  // timeout before the deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  pollfd watched{output_fd_, POLLIN, 0};
  if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) return false;
  char buffer[65536];
  const ssize_t got = read(output_fd_, buffer, sizeof(buffer));
  if (got <= 0) return false;
  pending_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

void ChildProcess::send_signal(int signal_number) {
  if (pid_ > 0) kill(pid_, signal_number);
}

int ChildProcess::wait_for_status() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

int ChildProcess::wait_for_exit() {
  const int status = wait_for_status();
  // The -1 of a missing child does not count as a normal exit in WIFEXITED, so it comes out as -1
  // here too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool run_program(const std::vector<std::string>& argv, std::string* output) {
  ChildProcess process(argv);
  std::string text;
  const bool ended = process.started() && process.read_all(text, std::chrono::seconds(20));
  if (output != nullptr) *output = text;
  return process.wait_for_exit() == 0 && ended;
}

}  // namespace test_support
