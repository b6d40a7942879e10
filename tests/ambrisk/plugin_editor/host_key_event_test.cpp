/*
 * Checks how a key event from the host becomes a toolkit event: a KeyPressed with text, logical
 * key, physical place and modifiers, or a KeyReleased with place and modifiers. The virtual key
 * code is looked at first, and the character decides when the code is not a known one. The tests
 * follow that split, from characters alone through named and function keys to codes that fall
 * back. Each conversion is checked on its own, with no event before it.
 */
#include "ambrisk/plugin_editor/host_key_event.h"

#include <gtest/gtest.h>

namespace ambrisk {
namespace {

// The host's modifier bits are not the toolkit's: 1 becomes shift, 2 becomes alt, and both 4 and 8
// become ctrl. The character arrives with shift already applied, so 'A' stays "A" and is not
// changed again.
TEST(HostKeyEvent, PressesCarryTheirCharacterAsTextAndTheHostsModifiers) {
  struct Case {
    char16_t character;
    int16_t modifiers;
    const char* text;
    uint32_t bits;
  };
  // The host sends one UTF-16 unit and the toolkit's text is UTF-8: U+00E9 turns into two bytes
  // and U+20AC into three, the most that a single unit can need.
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

// The press is still reported, but with empty text and an empty logical key, so a text field that
// inserts the event's text gets nothing from it.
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

// The VST3 virtual key codes, with the character a host may or may not send alongside.
TEST(HostKeyEvent, VirtualKeyCodesBecomeNamedKeysAtTheirPlaces) {
  using toolkit::NamedKey;
  using toolkit::PhysicalKey;
  struct Case {
    int16_t code;
    char16_t character;
    NamedKey named;
    PhysicalKey physical;
    const char* text;
  };
  // Code 4 gives the same result with and without its '\r', and code 19 is a second way to Enter.
  // Space is the one row that keeps its text; the control characters sent with Backspace, Tab,
  // Enter, Escape and Delete are dropped. The modifier codes do not say which side was pressed, so
  // they are placed on the left one.
  for (const Case& c : {Case{1, u'\b', NamedKey::Backspace, PhysicalKey::Backspace, ""},
                        Case{2, u'\t', NamedKey::Tab, PhysicalKey::Tab, ""},
                        Case{4, u'\r', NamedKey::Enter, PhysicalKey::Enter, ""},
                        Case{4, 0, NamedKey::Enter, PhysicalKey::Enter, ""},
                        Case{19, 0, NamedKey::Enter, PhysicalKey::Enter, ""},
                        Case{6, u'\x1b', NamedKey::Escape, PhysicalKey::Escape, ""},
                        Case{7, u' ', NamedKey::Space, PhysicalKey::Space, " "},
                        Case{9, 0, NamedKey::End, PhysicalKey::End, ""},
                        Case{10, 0, NamedKey::Home, PhysicalKey::Home, ""},
                        Case{11, 0, NamedKey::ArrowLeft, PhysicalKey::ArrowLeft, ""},
                        Case{12, 0, NamedKey::ArrowUp, PhysicalKey::ArrowUp, ""},
                        Case{13, 0, NamedKey::ArrowRight, PhysicalKey::ArrowRight, ""},
                        Case{14, 0, NamedKey::ArrowDown, PhysicalKey::ArrowDown, ""},
                        Case{15, 0, NamedKey::PageUp, PhysicalKey::PageUp, ""},
                        Case{16, 0, NamedKey::PageDown, PhysicalKey::PageDown, ""},
                        Case{22, u'\x7f', NamedKey::Delete, PhysicalKey::Delete, ""},
                        Case{54, 0, NamedKey::Shift, PhysicalKey::ShiftLeft, ""},
                        Case{55, 0, NamedKey::Control, PhysicalKey::ControlLeft, ""},
                        Case{56, 0, NamedKey::Alt, PhysicalKey::AltLeft, ""},
                        Case{77, 0, NamedKey::Super, PhysicalKey::SuperLeft, ""}}) {
    SCOPED_TRACE(c.code);
    const toolkit::Event event = host_key_event({.pressed = true, .character = c.character, .virtual_key = c.code});
    const auto* pressed = std::get_if<toolkit::KeyPressed>(&event);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->key, toolkit::LogicalKey::of(c.named));
    EXPECT_EQ(pressed->physical, c.physical);
    EXPECT_EQ(pressed->text, c.text);
  }
}

// The twelve codes 40 to 51 map in order from F1, so code 51 is F1 + 11. The sum relies on the
// function keys being consecutive in PhysicalKey; a value put between them would break it.
TEST(HostKeyEvent, FunctionKeysHaveAPlaceAndNoName) {
  for (int16_t code = 40; code <= 51; ++code) {
    const toolkit::Event event = host_key_event({.pressed = true, .virtual_key = code});
    const auto& pressed = std::get<toolkit::KeyPressed>(event);
    EXPECT_EQ(pressed.key, toolkit::LogicalKey{}) << code;
    EXPECT_EQ(static_cast<int>(pressed.physical), static_cast<int>(toolkit::PhysicalKey::F1) + code - 40) << code;
  }
}

TEST(HostKeyEvent, UnknownCodesFallBackToTheCharacter) {
  // 0 is no code; 24 is the numeric pad's 0, 59 a media key, 300 is past the list.
  for (int16_t code : {int16_t{0}, int16_t{24}, int16_t{59}, int16_t{300}, int16_t{-1}}) {
    const toolkit::Event event = host_key_event({.pressed = true, .character = u'0', .virtual_key = code});
    const auto& pressed = std::get<toolkit::KeyPressed>(event);
    EXPECT_EQ(pressed.key, toolkit::LogicalKey::of("0")) << code;
    EXPECT_EQ(pressed.text, "0") << code;
    EXPECT_EQ(pressed.physical, toolkit::PhysicalKey::Unidentified) << code;
  }
}

// A release has no text to identify it by, so the place is what links it to its press. std::get
// throws if the event is of another type, which fails the test.
TEST(HostKeyEvent, ReleasesOfVirtualKeysCarryTheirPlace) {
  const toolkit::Event event = host_key_event({.pressed = false, .virtual_key = 6, .modifiers = 8});
  const auto& released = std::get<toolkit::KeyReleased>(event);
  EXPECT_EQ(released.physical, toolkit::PhysicalKey::Escape);
  EXPECT_TRUE(released.modifiers.ctrl());
}

}  // namespace
}  // namespace ambrisk
