/*
 * Runs decode_utf8 over a table of well-formed and malformed byte strings, and checks where
 * split_lines cuts.
 */
#include "toolkit/text/utf8.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  std::vector<char32_t> expected;
};

TEST(Utf8, DecodesWellFormedAndReplacesMalformedSequences) {
  // A malformed sequence of three bytes is expected as one replacement character, not one per
  // byte, and the text around bad bytes survives.
  const DecodeCase cases[] = {
      {"ascii", "Ab", {U'A', U'b'}},
      {"two bytes", "\xC2\xB1", {U'\u00B1'}},
      {"three bytes", "\xE2\x88\x92", {U'\u2212'}},
      {"four bytes", "\xF0\x9F\x8E\xB9", {U'\U0001F3B9'}},
      {"lone continuation", "\x80" "a", {kReplacementCharacter, U'a'}},
      {"truncated at end", "a\xE2\x88", {U'a', kReplacementCharacter}},
      {"overlong", "\xE0\x80\x80", {kReplacementCharacter}},
      {"surrogate", "\xED\xA0\x80", {kReplacementCharacter}},
      {"empty", "", {}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode_utf8(c.bytes), c.expected);
  }
}

TEST(Utf8, SplitsLinesAtNewlines) {
  EXPECT_EQ(split_lines("one"), (std::vector<std::string_view>{"one"}));
  // There is one piece more than there are newlines: two newlines give three pieces, and empty
  // text gives one empty piece.
  EXPECT_EQ(split_lines("a\nb\n"), (std::vector<std::string_view>{"a", "b", ""}));
  EXPECT_EQ(split_lines(""), (std::vector<std::string_view>{""}));
}

}  // namespace
}  // namespace toolkit
