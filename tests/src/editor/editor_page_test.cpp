/*
 * Checks how text becomes a page number, with 0 for whatever does not parse, and how the
 * SYNTH_PAGE variable sets the initial page.
 */
#include "src/editor/editor_page.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ParsePage, DecimalNumbersWithOneOptionalPlus) {
  struct Case {
    const char* text;
    vornikel::EditorPage page;
  };
  for (const Case& c : {Case{"1", 1}, Case{"+1", 1}, Case{"7", 7}, Case{"0", 0}, Case{"-1", 0}, Case{"x", 0},
                        Case{"+", 0}, Case{"-", 0}, Case{"", 0}, Case{"++1", 0}, Case{"1x", 0}, Case{" 1", 0},
                        Case{"18446744073709551615", 18446744073709551615u}, Case{"18446744073709551616", 0}}) {
    EXPECT_EQ(vornikel::parse_page(c.text), c.page) << '"' << c.text << '"';
  }
}

TEST(ParsePage, UnsetVariableGivesTheOrganPage) {
  ASSERT_EQ(unsetenv("SYNTH_PAGE"), 0);
  EXPECT_EQ(vornikel::initial_page_from_env(), 0u);
  ASSERT_EQ(setenv("SYNTH_PAGE", "+3", 1), 0);
  EXPECT_EQ(vornikel::initial_page_from_env(), 3u);
  // The environment belongs to the whole process, so the variable is cleared for later tests.
  ASSERT_EQ(unsetenv("SYNTH_PAGE"), 0);
}

}  // namespace
