// The X libraries are loaded at run time: neither the plug-in nor the shell's own program names
// them among the libraries it needs.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/child_process.h"

namespace {

std::string dynamic_section(const std::string& file) {
  test_support::ChildProcess readelf({"readelf", "-d", file});
  std::string output;
  readelf.read_all(output, std::chrono::seconds(20));
  EXPECT_EQ(readelf.wait_for_exit(), 0) << file;
  return output;
}

class NeededLibraries : public ::testing::TestWithParam<const char*> {};

TEST_P(NeededLibraries, NameNoXLibrary) {
  const std::string section = dynamic_section(GetParam());
  ASSERT_NE(section.find("(NEEDED)"), std::string::npos) << section;
  for (const char* library : {"libX11", "libxcb", "libxkbcommon", "libXext"}) {
    EXPECT_EQ(section.find(library), std::string::npos) << GetParam() << " needs " << library << "\n" << section;
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndDemo, NeededLibraries, ::testing::Values(VORNIKEL_CLAP_FILE, VORNIKEL_SHELL_DEMO));

}  // namespace
