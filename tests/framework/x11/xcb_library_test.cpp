/*
 * Checks that loading the xcb library gives null and a full reason for an absent file, and a
 * non-null result for the installed one.
 */
#include "framework/x11/xcb_library.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(XcbLibrary, MissingLibraryGivesItsNameAndTheLoadersReason) {
  std::string reason;
  EXPECT_EQ(XcbLibrary::load(reason, "libvornikel-absent-xcb.so.1"), nullptr);
  EXPECT_EQ(reason.rfind("libvornikel-absent-xcb.so.1 cannot be loaded: ", 0), 0u) << reason;
  // The words come from the system's dynamic loader, which shows that its own message is passed
  // on.
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
}

TEST(XcbLibrary, InstalledLibraryLoadsWithoutADisplay) {
  std::string reason;
  EXPECT_NE(XcbLibrary::load(reason), nullptr) << reason;
}

}  // namespace
}  // namespace framework
