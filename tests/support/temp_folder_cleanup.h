#pragma once
// The listener that removes temp_file's folders: each test's when the test ends, and the test
// program's at the program's end. A failed test's folder stays, named, for a look at what it
// wrote. The suites' main installs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace test_support {

class TempFolderCleanup : public ::testing::EmptyTestEventListener {
 public:
  // Makes the program's folder before the first test, so that a death test's child finds it.
  void OnTestProgramStart(const ::testing::UnitTest& program) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
  // In the process that made the program's folder only: a death test's child leaves its parent's.
  void OnTestProgramEnd(const ::testing::UnitTest& program) override;

 private:
  std::set<std::filesystem::path> kept_;
};

}  // namespace test_support
