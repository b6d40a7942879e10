/*
 * Checks the text-editing helpers, which work on byte offsets into UTF-8 text and must keep the
 * cursor on code point boundaries.
 */
#include "toolkit/widgets/text_editing.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

// Every code point 10 wide.
float ten_each(std::string_view text) {
  float width = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx; skipping them counts each code point once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
  }
  return width;
}

TEST(TextEditing, ClampCursorSnapsOntoCodePointBoundariesWithinTheText) {
  const std::string text = "aé";                              // 'a', then two bytes
  EXPECT_EQ(clamp_cursor({2, 2}, text), (TextCursor{1, 1}));  // inside 'é': back to its start
  EXPECT_EQ(clamp_cursor({99, 0}, text), (TextCursor{3, 0}));
}

TEST(TextEditing, OffsetAtPicksTheNearestBoundary) {
  struct Case {
    float x;
    std::size_t offset;
  };
  // The boundaries of "aé" lie at x = 0, 10 and 20, with offsets 0, 1 and 3, so the choice flips
  // at 5 and 15.
  for (const Case& c : {Case{-5, 0}, Case{4, 0}, Case{6, 1}, Case{14, 1}, Case{16, 3}, Case{100, 3}}) {
    EXPECT_EQ(offset_at("aé", c.x, ten_each), c.offset) << c.x;
  }
}

TEST(TextEditing, PrintableDropsControlCharactersAndKeepsUtf8) {
  EXPECT_EQ(printable("\r"), "");
  EXPECT_EQ(printable("a\tb\x7F"), "ab");
  EXPECT_EQ(printable("é"), "é");
}

TEST(TextEditing, ErasingASelectionErasesOnlyIt) {
  TextCursor cursor{1, 3};
  // The cursor is updated in place: the selection collapses to its start.
  EXPECT_EQ(erase_forward("abcd", cursor), "ad");
  EXPECT_EQ(cursor, (TextCursor{1, 1}));
}

}  // namespace
}  // namespace toolkit
