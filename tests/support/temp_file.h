#pragma once
// Paths for the files a test writes, in a folder of the test's own that goes when the test ends:
// a test leaves nothing behind, however it wrote its files. See temp_folders.h.
#include <string>

namespace test_support {

// `name` in the running test's folder, made at the first call of the test; the same name gives
// the same path within a test, and none of another test or of another test process. Outside any
// test (a suite's set-up), `name` in the test program's folder, which goes at the program's end.
std::string temp_file(const std::string& name);

}  // namespace test_support
