/*
 * Checks how X button numbers become toolkit buttons, and how a set of held buttons reports the
 * two moments that matter for a pointer grab: the first press and the last release.
 */
#include "ambrisk/shell/held_buttons.h"

#include <gtest/gtest.h>

namespace ambrisk {
namespace {

using toolkit::MouseButton;

TEST(MouseButtonOfX, MapsTheButtonsAndLeavesTheWheelOut) {
  EXPECT_EQ(mouse_button_of_x(1), MouseButton::Left);
  EXPECT_EQ(mouse_button_of_x(2), MouseButton::Middle);
  EXPECT_EQ(mouse_button_of_x(3), MouseButton::Right);
  // X reports wheel steps as presses of buttons 4 to 7, so these yield no button to hold.
  for (uint8_t wheel = 4; wheel <= 7; ++wheel) EXPECT_EQ(mouse_button_of_x(wheel), std::nullopt);
  EXPECT_EQ(mouse_button_of_x(8), MouseButton::Back);
  EXPECT_EQ(mouse_button_of_x(9), MouseButton::Forward);
  EXPECT_EQ(mouse_button_of_x(12), MouseButton::Other);
}

TEST(HeldButtons, GrabsAtTheFirstPressAndLetsGoAtTheLastRelease) {
  HeldButtons held;
  EXPECT_TRUE(held.press(MouseButton::Left));
  EXPECT_FALSE(held.press(MouseButton::Right));
  // Right is still down here, so only the next release, which empties the set, returns true.
  EXPECT_FALSE(held.release(MouseButton::Left));
  EXPECT_TRUE(held.release(MouseButton::Right));
  EXPECT_FALSE(held.any());
}

TEST(HeldButtons, AReleaseOfAButtonNotHeldChangesNothing) {
  HeldButtons held;
  EXPECT_FALSE(held.release(MouseButton::Left));
  held.press(MouseButton::Left);
  EXPECT_FALSE(held.release(MouseButton::Middle));
  EXPECT_TRUE(held.held(MouseButton::Left));
}

TEST(HeldButtons, ALostGrabReleasesEveryHeldButtonOnce) {
  HeldButtons held;
  held.press(MouseButton::Right);
  held.press(MouseButton::Left);
  // Right was pressed first, yet Left is listed first: the result doesn't follow press order.
  EXPECT_EQ(held.release_all(), (std::vector<MouseButton>{MouseButton::Left, MouseButton::Right}));
  EXPECT_FALSE(held.any());
  EXPECT_TRUE(held.release_all().empty());
  EXPECT_TRUE(held.press(MouseButton::Left)) << "the next press grabs again";
}

}  // namespace
}  // namespace ambrisk
