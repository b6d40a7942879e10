#include "tests/support/temp_folders.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace test_support {
namespace {

struct ProgramFolder {
  std::filesystem::path path;
  pid_t maker = 0;  // 0 when it is the folder of the program that started this one
};

[[noreturn]] void stop_without_folder(const std::string& base, const std::string& why) {
  std::fprintf(stderr, "test_support: cannot make the test program's temporary folder in %s: %s\n", base.c_str(),
               why.c_str());
  std::exit(1);
}

// Named after the program (host_tests-Ab12Cd), so that a file left behind says whose it is.
ProgramFolder make_program_folder() {
  const char* inherited = std::getenv(kTempFolderVariable);
  if (inherited != nullptr && std::filesystem::is_directory(inherited)) return {inherited, 0};
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) {
    const char* named = std::getenv("TMPDIR");
    stop_without_folder(named != nullptr ? named : "/tmp", error.message());
  }
  std::string path = (base / (std::string(program_invocation_short_name) + "-XXXXXX")).string();
  if (::mkdtemp(path.data()) == nullptr) stop_without_folder(base.string(), std::strerror(errno));
  ::chmod(path.c_str(), 0755);
  ::setenv(kTempFolderVariable, path.c_str(), 1);
  return {path, ::getpid()};
}

const ProgramFolder& program_folder() {
  static const ProgramFolder folder = make_program_folder();
  return folder;
}

}  // namespace

const std::filesystem::path& program_temp_folder() { return program_folder().path; }

bool made_program_temp_folder() { return program_folder().maker == ::getpid(); }

// The name alone, not a folder made afresh: a death test's child, forked or run afresh, comes to
// the same folder as its parent, which then removes what the child made.
std::filesystem::path test_temp_folder(const ::testing::TestInfo& test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  // A parameterized test's names hold slashes.
  std::replace(name.begin(), name.end(), '/', '-');
  return program_temp_folder() / name;
}

}  // namespace test_support
