#include "ambrisk/plugin_editor/host_key_event.h"

#include <gtest/gtest.h>

namespace ambrisk {
namespace {

TEST(HostKeyEvent, PressesCarryTheirCharacterAsTextAndTheHostsModifiers) {
  struct Case {
    char16_t character;
    int16_t modifiers;
    const char* text;
    uint32_t bits;
  };
  for (const Case& c : {Case{u'a', 0, "a", 0}, Case{u'A', 1, "A", toolkit::Modifiers::shift_bit},
                        Case{u'\u00e9', 2, "\xc3\xa9", toolkit::Modifiers::alt_bit},
                        Case{u'\u20ac', 8, "\xe2\x82\xac", toolkit::Modifiers::ctrl_bit},
                        Case{u'c', 4, "c", toolkit::Modifiers::ctrl_bit}}) {
    const toolkit::Event event = host_key_event({.pressed = true, .character = c.character, .modifiers = c.modifiers});
    const auto* pressed = std::get_if<toolkit::KeyPressed>(&event);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->text, c.text);
    EXPECT_EQ(pressed->key.character, c.text);
    EXPECT_EQ(pressed->modifiers.bits, c.bits);
  }
}

TEST(HostKeyEvent, ControlCharactersAndHalfPairsTypeNothing) {
  for (char16_t character : {u'\0', u'\r', u'\x1b', char16_t{0xD800}}) {
    const toolkit::Event event = host_key_event({.pressed = true, .character = character});
    ASSERT_TRUE(std::holds_alternative<toolkit::KeyPressed>(event));
    EXPECT_TRUE(std::get<toolkit::KeyPressed>(event).text.empty()) << static_cast<int>(character);
    EXPECT_EQ(std::get<toolkit::KeyPressed>(event).key, toolkit::LogicalKey{});
  }
}

TEST(HostKeyEvent, ReleasesBecomeKeyReleased) {
  const toolkit::Event event = host_key_event({.pressed = false, .character = u'a', .modifiers = 1});
  const auto* released = std::get_if<toolkit::KeyReleased>(&event);
  ASSERT_NE(released, nullptr);
  EXPECT_TRUE(released->modifiers.shift());
}

}  // namespace
}  // namespace ambrisk
