#include "tests/host/plugin_host_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace plugin_host::testing {
namespace {

// Reads what `fd` has into `into`; false once it has ended (and closes it).
bool read_some(int& fd, std::string& into) {
  char chunk[65536];
  const ssize_t got = ::read(fd, chunk, sizeof chunk);
  if (got < 0 && errno == EINTR) return true;
  if (got > 0) {
    into.append(chunk, static_cast<size_t>(got));
    return true;
  }
  ::close(fd);
  fd = -1;
  return false;
}

}  // namespace

DirectRun run_host_directly(const std::vector<std::string>& arguments, const ChildLimits& limits) {
  DirectRun run;
  std::vector<char*> argv{const_cast<char*>(VORNIKEL_PLUGIN_HOST)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int output[2];
  int error[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return run;
  if (::pipe2(error, O_CLOEXEC) != 0) {
    ::close(output[0]);
    ::close(output[1]);
    return run;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls safe after a fork from here to the exec.
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(error[1], STDERR_FILENO);
    // A signal this process ignores stays ignored through the exec (a death test's child ignores
    // SIGXFSZ): the program must get it as a shell would give it.
    ::signal(SIGXFSZ, SIG_DFL);
    if (limits.file_bytes_limit) {
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = *limits.file_bytes_limit;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A mount namespace takes only a process whose filesystem attributes are its own: a sanitizer's
    // thread may share them after the fork.
    if (limits.mount_namespace &&
        (::unshare(CLONE_FS) != 0 || ::setns(*limits.mount_namespace, CLONE_NEWNS) != 0)) {
      ::_exit(126);
    }
    if (limits.dropped_capability && ::prctl(PR_CAPBSET_DROP, *limits.dropped_capability, 0, 0, 0) != 0) ::_exit(126);
    if (limits.user && (::setgroups(0, nullptr) != 0 || ::setgid(limits.group) != 0 || ::setuid(*limits.user) != 0)) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(output[1]);
  ::close(error[1]);
  int fds[2] = {output[0], error[0]};
  std::string* texts[2] = {&run.standard_output, &run.standard_error};
  while (fds[0] >= 0 || fds[1] >= 0) {
    pollfd watched[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i] >= 0 && (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_some(fds[i], *texts[i]);
    }
  }
  for (int fd : fds) {
    if (fd >= 0) ::close(fd);
  }
  if (pid > 0) {
    rusage usage{};
    while (::wait4(pid, &run.status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.peak_memory_kb = usage.ru_maxrss;
  }
  return run;
}

}  // namespace plugin_host::testing
