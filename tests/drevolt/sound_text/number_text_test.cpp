/*
 * Checks the conversion between numbers and text in both directions. format_float must give short
 * positional digits that parse_float turns back into the same float, while the parsers are also
 * held to a fixed set of accepted forms and to exact error texts. Parse results come as a
 * TextResult, so ok() is asserted before the value or the error is looked at.
 */
#include "drevolt/sound_text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace drevolt {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

// The digits stop as soon as they identify the float, and small or large values are padded with
// zeros instead of getting an exponent. The sign of zero and of NaN is dropped.
TEST(FormatFloat, ShortestPositionalDigits) {
  struct Case {
    float value;
    std::string text;
  };
  const Case cases[] = {
      {0.6f, "0.6"},
      {0.35f, "0.35"},
      {1e-7f, "0.0000001"},
      {20000.0f, "20000"},
      {8.0f, "8"},
      {-11.2f, "-11.2"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
      {-std::numeric_limits<float>::quiet_NaN(), "nan"},
      {1e10f, "10000000000"},
      {123456.79f, "123456.79"},
      {16777216.0f, "16777216"},
      {0.1f + 0.7f, "0.8"},
      {std::numeric_limits<float>::max(), "340282350000000000000000000000000000000"},
      {std::numeric_limits<float>::denorm_min(), "0." + std::string(44, '0') + "1"},
      {std::numeric_limits<float>::min(), "0." + std::string(37, '0') + "11754944"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_float(c.value), c.text);
  }
}

TEST(FormatFloat, EveryFiniteFloatReadsBackBitForBit) {
  const uint32_t seed = 20261216;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // Infinities and NaNs are covered by fixed cases. Zero is left out because -0 is written as
    // "0" and would come back without its sign bit.
    if (!std::isfinite(value) || value == 0) continue;
    const std::string text = format_float(value);
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const TextResult<float> back = parse_float(text);
    ASSERT_TRUE(back.ok()) << text;
    ASSERT_EQ(std::bit_cast<uint32_t>(back.value()), std::bit_cast<uint32_t>(value)) << text;
  }
}

// Values out of range still parse: too large gives infinity, too small gives zero. The exponent
// counts together with the digits, so a tiny fraction with e60 comes to 1e7, and a zero mantissa
// stays zero under a huge exponent. The last case lies halfway between the largest float and
// 2^128, and the tie goes to infinity.
TEST(ParseFloat, AcceptsTheStandardDecimalForms) {
  struct Case {
    std::string text;
    float value;
  };
  const Case cases[] = {
      {"0.5", 0.5f},   {".5", 0.5f},         {"5.", 5.0f},        {"+2", 2.0f},          {"-2.25", -2.25f},
      {"1e3", 1000.0f}, {"1E-2", 0.01f},      {"2.5e+1", 25.0f},   {"007", 7.0f},         {"inf", inf},
      {"-Infinity", -inf}, {"+INF", inf},     {"1e40", inf},       {"-1e40", -inf},       {"1e-50", 0.0f},
      {"1e99999999999999999999", inf},        {"0e99999999999999", 0.0f},
      {"0.00000000000000000000000000000000000000000000000000001e60", 1e7f},
      {"0.1000000000000000055511151231257827", 0.1f},
      {"16777217", 16777216.0f},  // halfway: ties to even
      {"1e-45", std::numeric_limits<float>::denorm_min()},
      {"340282356779733661637539395458142568448", inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextResult<float> parsed = parse_float(c.text);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value(), c.value);
  }
  // Zero equals -0 in a comparison, so the kept sign needs its own check.
  EXPECT_TRUE(std::signbit(parse_float("-1e-60").value()));
  for (const char* nan : {"nan", "NaN", "-nan", "+NAN"}) {
    SCOPED_TRACE(nan);
    ASSERT_TRUE(parse_float(nan).ok());
    // NaN differs from itself, so EXPECT_EQ in the table could not test it.
    EXPECT_TRUE(std::isnan(parse_float(nan).value()));
  }
}

TEST(ParseFloat, RejectsAnythingElse) {
  EXPECT_EQ(parse_float("").error(), "cannot parse float from empty string");
  // The whole text must be a number, without surrounding space, hex digits or suffix. The literal
  // after \xA0 is split because the 1 would otherwise be read as part of the hex escape.
  for (const char* bad : {"1,5", " 1", "1 ", ".", "+", "-", "e5", "1e", "1e+", "++1", "1.2.3", "0x10", "nan(1)", "infinit",
                          "infinityy", "1_000", "1e5.0", "\xC2\xA0" "1", "ⅰ", "1f"}) {
    SCOPED_TRACE(bad);
    const TextResult<float> parsed = parse_float(bad);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), "invalid float literal");
  }
}

TEST(ParseInt, SignedDecimalDigitsIn32Bits) {
  struct Case {
    std::string text;
    int32_t value;
  };
  // The minimum is written as a subtraction because 2147483648 does not fit in an int.
  for (const Case& c : {Case{"0", 0}, Case{"+7", 7}, Case{"-3", -3}, Case{"0009", 9}, Case{"2147483647", 2147483647},
                        Case{"-2147483648", -2147483647 - 1}}) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(parse_int(c.text).ok());
    EXPECT_EQ(parse_int(c.text).value(), c.value);
  }
  struct Bad {
    std::string text, error;
  };
  // Digits are judged from the left and the first fault decides: "99999999999x" overflows before
  // the x is reached, while "1x99999999999" stops at the x.
  for (const Bad& c : {Bad{"", "cannot parse integer from empty string"}, Bad{"+", "invalid digit found in string"},
                       Bad{"-", "invalid digit found in string"}, Bad{"2.5", "invalid digit found in string"},
                       Bad{" 2", "invalid digit found in string"}, Bad{"+-2", "invalid digit found in string"},
                       Bad{"2147483648", "number too large to fit in target type"},
                       Bad{"-2147483649", "number too small to fit in target type"},
                       Bad{"99999999999x", "number too large to fit in target type"},
                       Bad{"1x99999999999", "invalid digit found in string"}}) {
    SCOPED_TRACE(c.text);
    ASSERT_FALSE(parse_int(c.text).ok());
    EXPECT_EQ(parse_int(c.text).error(), c.error);
  }
}

}  // namespace
}  // namespace drevolt
