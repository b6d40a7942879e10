/*
 * Checks utf8_to_latin1 against a table of valid and broken UTF-8, in which whatever has no
 * Latin-1 form becomes a question mark.
 */
#include "framework/clipboard/latin1_text.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(Utf8ToLatin1, KeepsLatin1AndMarksTheRest) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string latin1;
  };
  // A complete character gives one mark whatever its length, but the cut-off E2 82 gives two, one
  // per byte.
  const Case cases[] = {
      {"ASCII", "slider1 = 0.5\n", "slider1 = 0.5\n"},
      {"top of Latin-1", "\xC3\xBF", "\xFF"},
      {"beyond Latin-1", "\xC4\x80|\xE2\x82\xAC|\xF0\x9F\x8E\xB9", "?|?|?"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"lead byte without its continuation", "a\xC3z", "a?z"},
      {"sequence cut off at the end", "a\xE2\x82", "a??"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    EXPECT_EQ(utf8_to_latin1(item.utf8), item.latin1);
  }
}

}  // namespace
}  // namespace framework
