#pragma once
// The folders temp_file hands out paths in: one for the test program under TMPDIR, and in it one
// for each test. TempFolderCleanup (temp_folder_cleanup.h) removes them.
#include <filesystem>

namespace testing {
class TestInfo;
}

namespace test_support {

// Names the program's folder for the programs it starts, in their environment: a death test's
// child, also one run afresh as the "threadsafe" style does, writes into its parent's folders.
inline constexpr char kTempFolderVariable[] = "VORNIKEL_TEST_TEMP_FOLDER";

// The test program's folder, made under TMPDIR at the first call, traversable by every user (a
// test may run a program as another user on its files); in a program started by a test, that
// test's program's folder. Ends the program with a line saying why when it cannot be made.
const std::filesystem::path& program_temp_folder();
// True in the process that made the program's folder, the one to remove it.
bool made_program_temp_folder();
// The folder of `test` in the program's folder, named after it; made by temp_file, not here.
std::filesystem::path test_temp_folder(const ::testing::TestInfo& test);

}  // namespace test_support
