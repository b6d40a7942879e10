// The test programs' main: GoogleTest's, with the cleanup of the folders temp_file hands out.
#include <gtest/gtest.h>

#include "tests/support/temp_folder_cleanup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new test_support::TempFolderCleanup);
  return RUN_ALL_TESTS();
}
