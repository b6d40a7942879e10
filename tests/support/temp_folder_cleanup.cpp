/*
 * Removes temporary folders as gtest reports events: OnTestEnd deletes a test's folder or records
 * it in kept_, which OnTestProgramEnd consults to remove either the whole program folder or just
 * the unkept entries.
 */
#include "tests/support/temp_folder_cleanup.h"

#include <cstdio>
#include <system_error>

#include "tests/support/temp_folders.h"

namespace test_support {
namespace {

// Says what could not be removed: a run that passes must leave nothing.
void remove_folder(const std::filesystem::path& path) {
  std::error_code error;
  // A missing path is no error, so tests that never asked for a file pass quietly.
  std::filesystem::remove_all(path, error);
  if (error) std::fprintf(stderr, "test_support: cannot remove %s: %s\n", path.c_str(), error.message().c_str());
}

}  // namespace

void TempFolderCleanup::OnTestProgramStart(const ::testing::UnitTest&) { program_temp_folder(); }

void TempFolderCleanup::OnTestEnd(const ::testing::TestInfo& test) {
  const std::filesystem::path folder = test_temp_folder(test);
  // A failed test that made no folder is not recorded, so it does not keep the program's folder
  // alive.
  if (test.result()->Failed() && std::filesystem::exists(folder)) {
    kept_.insert(folder);
    std::fprintf(stderr, "the failed test's files are kept in %s\n", folder.c_str());
    return;
  }
  remove_folder(folder);
}

void TempFolderCleanup::OnTestProgramEnd(const ::testing::UnitTest&) {
  if (!made_program_temp_folder()) return;
  if (kept_.empty()) {
    remove_folder(program_temp_folder());
    return;
  }
  std::error_code error;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(program_temp_folder(), error)) {
    if (!kept_.contains(entry.path())) remove_folder(entry.path());
  }
}

}  // namespace test_support
