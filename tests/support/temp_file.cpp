/*
 * Turns a file name into a path in the running test's folder, or in the program's when no test
 * runs.
 */
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "tests/support/temp_folders.h"

namespace test_support {

std::string temp_file(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return (program_temp_folder() / name).string();
  const std::filesystem::path folder = test_temp_folder(*test);
  std::error_code error;
  // An existing folder is no error, so repeated calls succeed.
  std::filesystem::create_directory(folder, error);
  if (error) ADD_FAILURE() << "cannot make the test's temporary folder " << folder.string() << ": " << error.message();
  return (folder / name).string();
}

}  // namespace test_support
