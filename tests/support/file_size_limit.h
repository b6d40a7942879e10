#pragma once
// A file-size limit for a test's child process, to make a write fail part way, as on a full disk.
#include <sys/resource.h>

#include <csignal>

namespace test_support {

// From here on this process's files may not grow past `bytes`; a write past it fails (EFBIG)
// instead of ending the process, as SIGXFSZ is ignored. For a death test's child only.
inline void limit_file_size(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace test_support
