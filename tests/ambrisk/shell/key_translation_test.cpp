/*
 * Checks the two separate readings of a key: its position on a US keyboard, taken from the evdev
 * code, and its name, taken from the keysym that the layout gives.
 */
#include "ambrisk/shell/key_translation.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace ambrisk {
namespace {

using toolkit::NamedKey;
using toolkit::PhysicalKey;

TEST(PhysicalKeyOfEvdev, NamesTheUsPositionOfEveryKeyTheEditorReads) {
  // Codes are evdev's, not X keycodes, which are 8 higher. A German layout types y at KEY_Z, but
  // the position stays KeyZ. Both Enter keys share one value; the extra 102nd key, which a US
  // keyboard lacks, and codes outside the table give Unidentified.
  const std::pair<uint32_t, PhysicalKey> cases[] = {
      {KEY_A, PhysicalKey::KeyA},          {KEY_Z, PhysicalKey::KeyZ},          {KEY_Y, PhysicalKey::KeyY},
      {KEY_Q, PhysicalKey::KeyQ},          {KEY_SEMICOLON, PhysicalKey::Semicolon},
      {KEY_APOSTROPHE, PhysicalKey::Quote}, {KEY_1, PhysicalKey::Digit1},       {KEY_0, PhysicalKey::Digit0},
      {KEY_ENTER, PhysicalKey::Enter},     {KEY_KPENTER, PhysicalKey::Enter},   {KEY_ESC, PhysicalKey::Escape},
      {KEY_LEFTSHIFT, PhysicalKey::ShiftLeft}, {KEY_RIGHTALT, PhysicalKey::AltRight},
      {KEY_UP, PhysicalKey::ArrowUp},      {KEY_F12, PhysicalKey::F12},         {KEY_GRAVE, PhysicalKey::Backquote},
      {KEY_102ND, PhysicalKey::Unidentified}, {0, PhysicalKey::Unidentified}, {100000, PhysicalKey::Unidentified}};
  for (const auto& [code, key] : cases) EXPECT_EQ(physical_key_of_evdev(code), key) << "evdev code " << code;
}

TEST(NamedKeyOf, NamesTheKeysThatTypeNoCharacter) {
  // Shift+Tab usually arrives as ISO_Left_Tab, so it must still give Tab. Space has a name
  // although it types a character, while letters give None. AltGr's ISO_Level3_Shift gives None
  // too, not Alt.
  const std::pair<xkb_keysym_t, NamedKey> cases[] = {
      {XKB_KEY_Return, NamedKey::Enter},     {XKB_KEY_KP_Enter, NamedKey::Enter},
      {XKB_KEY_Escape, NamedKey::Escape},    {XKB_KEY_ISO_Left_Tab, NamedKey::Tab},
      {XKB_KEY_BackSpace, NamedKey::Backspace}, {XKB_KEY_Delete, NamedKey::Delete},
      {XKB_KEY_space, NamedKey::Space},      {XKB_KEY_Down, NamedKey::ArrowDown},
      {XKB_KEY_KP_Up, NamedKey::ArrowUp},    {XKB_KEY_Page_Up, NamedKey::PageUp},
      {XKB_KEY_Control_R, NamedKey::Control}, {XKB_KEY_Alt_L, NamedKey::Alt},
      {XKB_KEY_Super_L, NamedKey::Super},    {XKB_KEY_a, NamedKey::None},
      {XKB_KEY_y, NamedKey::None},           {XKB_KEY_ISO_Level3_Shift, NamedKey::None}};
  for (const auto& [keysym, key] : cases) EXPECT_EQ(named_key_of(keysym), key) << "keysym " << keysym;
}

}  // namespace
}  // namespace ambrisk
