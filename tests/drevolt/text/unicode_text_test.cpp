/*
 * Feeds literal strings to the lower-casing, white-space and UTF-8 functions and compares the
 * results exactly. Decoding reports a code point, a length and whether the form is valid; encoding
 * appends to a string the caller owns. A malformed form counts as one invalid byte, and
 * lower-casing passes such bytes through, so damaged text keeps its content while the letters
 * around it still change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drevolt/text/lower_case.h"
#include "drevolt/text/utf8.h"
#include "drevolt/text/white_space.h"

namespace drevolt {
namespace {

TEST(LowerCase, MapsLettersOfEveryScriptAndLeavesTheRest) {
  struct Case {
    std::string text, lower;
  };
  // The result can differ in length from the input: the Kelvin sign shrinks from three bytes to
  // one, while İ grows from two to three, so lower-casing can't work in place byte by byte.
  const Case cases[] = {
      {"Sir HALBRIN 71", "sir halbrin 71"},
      {"ÄÖÜ ÀÉÎ Ÿ", "äöü àéî ÿ"},
      {"ΣΟΦΊΑ", "σοφία"},             // word-final sigma stays σ
      {"ДЖАЗ", "джаз"},
      {"\u212Aeys", "keys"},          // the Kelvin sign lower-cases to an ASCII k
      {"İ", "i\u0307"},
      {"\u0178\u1E9E\u2C6F", "\u00FF\u00DF\u0250"},
      {"\U00010400\U0001E900", "\U00010428\U0001E922"},  // Deseret, Adlam
      {"ǅ Ⅻ Ⓐ", "ǆ ⅻ ⓐ"},
      {"日本 ß ﬀ", "日本 ß ﬀ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(to_lower_case(c.text), c.lower);
  }
}

TEST(LowerCase, CopiesMalformedBytesUnchanged) {
  // The literal is split before B and C because both are hex digits and would otherwise be read as
  // part of the escape in front of them.
  const std::string text = "A\xC3\x28" "B\xFF\xED\xA0\x80" "C\xF0\x9F";
  EXPECT_EQ(to_lower_case(text), "a\xC3\x28" "b\xFF\xED\xA0\x80" "c\xF0\x9F");
}

TEST(WhiteSpace, TrimsUnicodeWhiteSpaceAtBothEnds) {
  EXPECT_EQ(trim_white_space(" \t\r\n\v\f x y \u00A0\u2003\u3000\u0085"), "x y");
  EXPECT_EQ(trim_white_space("\u200Bx\u200B"), "\u200Bx\u200B");  // zero width space is no white space
  EXPECT_EQ(trim_white_space("\u2028\u2029"), "");
  EXPECT_EQ(trim_white_space("x\xA0"), "x\xA0");  // a lone continuation byte is no white space
  EXPECT_EQ(trim_white_space(""), "");
}

TEST(WhiteSpace, SplitsAtRunsAndYieldsNoEmptyWords) {
  using Words = std::vector<std::string_view>;
  // The three different spaces in the middle form a single run and make one break; those at the
  // ends make none.
  EXPECT_EQ(split_white_space("  keys \u3000\u00A0wide\t"), (Words{"keys", "wide"}));
  EXPECT_EQ(split_white_space("dark"), (Words{"dark"}));
  EXPECT_EQ(split_white_space(" \u2002 "), Words{});
  EXPECT_EQ(split_white_space("a\u202Fb\u205Fc"), (Words{"a", "b", "c"}));
}

TEST(Utf8, RejectsOverlongSurrogateAndTruncatedForms) {
  // In order: two overlong forms of the slash, the surrogate U+D800, U+110000 just past the last
  // code point, a cut-off sequence and a lone continuation byte.
  for (const std::string bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"}) {
    SCOPED_TRACE(bad.size());
    const Utf8Step step = decode_utf8(bad, 0);
    EXPECT_FALSE(step.valid);
    EXPECT_EQ(step.length, 1u);
  }
  const std::string euro = "\xE2\x82\xAC";
  EXPECT_EQ(decode_utf8(euro, 0).code_point, U'\u20AC');
  std::string encoded;
  // One character for each encoded length from 1 to 4 bytes, appended in turn to the same string.
  for (char32_t c : {U'x', U'\u00E9', U'\u20AC', U'\U0001F600'}) append_utf8(encoded, c);
  EXPECT_EQ(encoded, "x\u00E9\u20AC\U0001F600");
}

}  // namespace
}  // namespace drevolt
