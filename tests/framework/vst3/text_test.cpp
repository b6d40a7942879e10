/*
 * Checks copying UTF-8 into fixed 8-bit and UTF-16 fields and reading UTF-16 back: where text is
 * cut, that the result stays terminated, and how malformed input turns into U+FFFD.
 */
#include "framework/vst3/text.h"

#include <gtest/gtest.h>

#include <string>

namespace framework::vst3 {
namespace {

TEST(Vst3TextTest, EightBitTextIsCutShortAndTerminated) {
  char field[6];
  copy_text("Vornikel", field, sizeof field);
  EXPECT_STREQ(field, "Vorni");
  copy_text("ab", field, sizeof field);
  EXPECT_STREQ(field, "ab");
  EXPECT_EQ(field[5], '\0');
}

TEST(Vst3TextTest, Utf16TextKeepsWholeCharacters) {
  struct Case {
    const char* name;
    std::string utf8;
    size_t capacity;
    std::u16string expected;
  };
  // The capacity counts UTF-16 units with the terminator: at 4, "ab" plus a surrogate pair would
  // need 5, so the whole pair is dropped rather than half of it.
  const Case cases[] = {
      {"ascii", "Note Input", 128, u"Note Input"},
      {"em dash", "a \u2014 b", 128, u"a \u2014 b"},
      {"surrogate pair", "\U0001F3B9!", 128, u"\U0001F3B9!"},
      {"cut before a pair", "ab\U0001F3B9", 4, u"ab"},
      {"cut in ascii", "abcdef", 4, u"abc"},
      {"malformed byte", "a\xFF" "b", 128, u"a\uFFFDb"},
      {"truncated sequence", "a\xE2\x80", 128, u"a\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char16_t field[128];
    copy_text(c.utf8, field, c.capacity);
    EXPECT_EQ(std::u16string(field), c.expected);
  }
}

TEST(Vst3TextTest, Utf16ReadsBackAsUtf8) {
  char16_t field[16];
  copy_text("x \u2014 \U0001F3B9", field, std::size(field));
  EXPECT_EQ(utf8_text(field, std::size(field)), "x \u2014 \U0001F3B9");
  // With no terminator in reach, the capacity bounds the read: 2 of the 3 units are taken.
  const char16_t unterminated[3] = {u'a', u'b', u'c'};
  EXPECT_EQ(utf8_text(unterminated, 2), "ab");
  const char16_t lone_surrogate[2] = {0xD800, u'\0'};
  EXPECT_EQ(utf8_text(lone_surrogate, 2), "\uFFFD");
}

}  // namespace
}  // namespace framework::vst3
