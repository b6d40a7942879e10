/*
 * Checks the lookup from a cursor kind's number to its themed and core names. A number without
 * names gives null, so callers have to test the result before reading either name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ambrisk/shell/cursor_set.h"
#include "toolkit/input/cursor_kind.h"

namespace ambrisk {
namespace {

TEST(CursorNames, EveryWidgetCursorHasAThemedAndACoreName) {
  const std::pair<toolkit::CursorKind, const char*> cases[] = {{toolkit::CursorKind::PointingHand, "pointer"},
                                                               {toolkit::CursorKind::Crosshair, "crosshair"},
                                                               {toolkit::CursorKind::Grab, "grab"},
                                                               {toolkit::CursorKind::Grabbing, "grabbing"},
                                                               {toolkit::CursorKind::ResizeVertical, "ns-resize"}};
  for (const auto& [kind, themed] : cases) {
    const CursorNames* names = cursor_names(static_cast<uint32_t>(kind));
    ASSERT_NE(names, nullptr);
    EXPECT_STREQ(names->themed, themed);
    // The core name only has to be present; which one it is stays open here, unlike the themed
    // name, which is compared exactly.
    EXPECT_GT(std::strlen(names->core), 0u);
  }
  EXPECT_EQ(cursor_names(static_cast<uint32_t>(toolkit::CursorKind::Default)), nullptr) << "the default needs none";
  EXPECT_EQ(cursor_names(3), nullptr);
}

}  // namespace
}  // namespace ambrisk
