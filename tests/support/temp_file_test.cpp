// temp_file's folders: a test writes into a folder of its own, which goes when the test ends, with
// what a death test's child wrote there; a failed test's stays. The program's folder, which holds
// them and the files made outside any test, goes at the program's end.
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder_cleanup.h"
#include "tests/support/temp_folders.h"

namespace test_support {
namespace {

const ::testing::TestInfo& this_test() { return *::testing::UnitTest::GetInstance()->current_test_info(); }

// Every path beneath `folder`, relative to it, sorted.
std::vector<std::string> contents_of(const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder)) {
    paths.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(TempFile, APathLiesInTheTestsOwnFolderInTheProgramsUnderTmpdir) {
  const std::filesystem::path path = temp_file("a.txt");
  EXPECT_EQ(temp_file("a.txt"), path) << "the same name, the same path";
  EXPECT_EQ(path.parent_path(), test_temp_folder(this_test()));
  EXPECT_EQ(path.parent_path().filename(), "TempFile.APathLiesInTheTestsOwnFolderInTheProgramsUnderTmpdir");
  EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
  EXPECT_EQ(path.parent_path().parent_path(), program_temp_folder());
  EXPECT_EQ(program_temp_folder().parent_path(), std::filesystem::temp_directory_path().lexically_normal());
  EXPECT_TRUE(program_temp_folder().filename().string().starts_with("support_tests-"));
}

TEST(TempFile, ATestsEndRemovesItsFolderWithAllItHolds) {
  const std::filesystem::path folder = test_temp_folder(this_test());
  std::filesystem::create_directories(temp_file("a/b"));
  std::ofstream(temp_file("a/b/c.txt")) << "written";
  std::ofstream(temp_file("d.txt")) << "written";
  TempFolderCleanup().OnTestEnd(this_test());
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// A death test's child writes where its parent does, forked or run afresh from the start of the
// test ("threadsafe"), and whether or not the parent has made the test's folder yet: what it
// wrote goes with the parent's test.
TEST(TempFileDeathTest, AChildWritesIntoItsParentsFolder) {
  for (const char* style : {"fast", "threadsafe"}) {
    SCOPED_TRACE(style);
    GTEST_FLAG_SET(death_test_style, style);
    const std::string name = std::string("written-by-a-") + style + "-child.txt";
    EXPECT_EXIT(
        {
          std::ofstream(temp_file(name)) << "written";
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(temp_file(name)));
  }
}

// Run by TempFileProgram in a program of its own.
class TempFileWritten : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    made_outside_any_test_ = temp_file("made-outside-any-test.txt");
    std::ofstream(made_outside_any_test_) << "written";
  }
  static inline std::string made_outside_any_test_;
};

TEST_F(TempFileWritten, OutsideAnyTestAFileLiesInTheProgramsFolderAndStaysForTheTests) {
  EXPECT_EQ(std::filesystem::path(made_outside_any_test_).parent_path(), program_temp_folder());
  EXPECT_TRUE(std::filesystem::exists(made_outside_any_test_));
  std::filesystem::create_directories(temp_file("a/b"));
  std::ofstream(temp_file("a/b/c.txt")) << "written";
}

// Run by TempFileProgram only, which asks for disabled tests.
TEST(TempFileFailed, DISABLED_FailsOnPurpose) {
  std::ofstream(temp_file("kept.txt")) << "written";
  ADD_FAILURE() << "fails on purpose, to have its folder kept";
}

// This program run again with a TMPDIR of its own, in which a suite's set-up and a test write files,
// and then a failing test as well: nothing is left, and then only the failing test's folder, in
// the program's folder.
TEST(TempFileProgram, ARunLeavesNothingButAFailedTestsFolder) {
  struct Case {
    const char* tests;
    bool passes;
    std::vector<std::string> left;  // beneath the program's folder
  };
  const Case cases[] = {
      {"TempFileWritten.*", true, {}},
      {"TempFileWritten.*:TempFileFailed.*",
       false,
       {"TempFileFailed.DISABLED_FailsOnPurpose", "TempFileFailed.DISABLED_FailsOnPurpose/kept.txt"}},
  };
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tests);
    const std::filesystem::path tmpdir = temp_file(std::string("tmpdir-") + (c.passes ? "passed" : "failed"));
    std::filesystem::create_directory(tmpdir);
    // Its folder is of its own, not this one's as a death test's child's would be.
    EXPECT_EQ(run_program({"env", "-u", kTempFolderVariable, "TMPDIR=" + tmpdir.string(), program,
                           std::string("--gtest_filter=") + c.tests, "--gtest_also_run_disabled_tests"}),
              c.passes);
    std::vector<std::string> left = contents_of(tmpdir);
    if (c.left.empty()) {
      EXPECT_EQ(left, std::vector<std::string>{});
      continue;
    }
    ASSERT_FALSE(left.empty());
    const std::string folder = left.front();
    EXPECT_TRUE(folder.starts_with("support_tests-")) << folder;
    left.erase(left.begin());
    for (std::string& path : left) path = std::filesystem::path(path).lexically_relative(folder).string();
    EXPECT_EQ(left, c.left);
  }
}

}  // namespace
}  // namespace test_support
