#pragma once
// A file name in the temporary folder of this test process alone: the CLAP and the VST3 case of a
// test run side by side, each process writing files of its own.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace test_support {

inline std::string temp_file(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace test_support
