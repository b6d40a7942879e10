/*
 * Checks how the three X11 library loaders succeed and fail: load gives a non-null result, or null
 * with the cause in the caller's string. The failing cases pass other library names in place of
 * the defaults, so they need no broken installation.
 */
#include <gtest/gtest.h>

#include "framework/x11/keyboard_library.h"
#include "framework/x11/xcb_cursor_library.h"
#include "framework/x11/xcb_shm_library.h"

namespace framework {
namespace {

TEST(XLibraries, InstalledLibrariesLoadWithoutADisplay) {
  std::string reason;
  EXPECT_NE(XcbShmLibrary::load(reason), nullptr) << reason;
  EXPECT_NE(XcbCursorLibrary::load(reason), nullptr) << reason;
  EXPECT_NE(KeyboardLibrary::load(reason), nullptr) << reason;
}

TEST(XLibraries, AMissingLibraryIsNamedInTheReason) {
  std::string reason;
  EXPECT_EQ(XcbShmLibrary::load(reason, "libvornikel-absent-shm.so.0"), nullptr);
  // rfind with position 0 is a prefix test, as only a match at the very start gives 0; what the
  // loader says after it is left open.
  EXPECT_EQ(reason.rfind("libvornikel-absent-shm.so.0 cannot be loaded: ", 0), 0u) << reason;
  EXPECT_EQ(XcbCursorLibrary::load(reason, "libvornikel-absent-cursor.so.0"), nullptr);
  EXPECT_EQ(reason.rfind("libvornikel-absent-cursor.so.0 cannot be loaded: ", 0), 0u) << reason;
  KeyboardSonames sonames;
  // The other names keep their defaults, so the reason has to name the one that failed.
  sonames.xkbcommon_x11 = "libvornikel-absent-xkb-x11.so.0";
  EXPECT_EQ(KeyboardLibrary::load(reason, sonames), nullptr);
  EXPECT_EQ(reason.rfind("libvornikel-absent-xkb-x11.so.0 cannot be loaded: ", 0), 0u) << reason;
}

TEST(XLibraries, ALibraryWithoutTheFunctionsIsRefusedByName) {
  std::string reason;
  // libxcb.so.1 opens but doesn't export the shm extension's functions, so this load fails at the
  // function lookup, after the opening.
  EXPECT_EQ(XcbShmLibrary::load(reason, "libxcb.so.1"), nullptr);
  EXPECT_EQ(reason, "libxcb.so.1 lacks xcb_shm_query_version");
}

}  // namespace
}  // namespace framework
