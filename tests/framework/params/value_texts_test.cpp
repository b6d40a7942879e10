/*
 * Checks the converters between values and the text shown for them: plain decimals, decibels of a
 * linear gain, and hertz or kilohertz. Special forms such as -inf and the change to kHz are chosen
 * from the rounded number, so that text and value agree. The parsers accept what the formatters
 * print, and reading a shown text back and showing it again must give the same text.
 */
#include "framework/params/value_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/params/text_number.h"

namespace framework {
namespace {

struct TextCase {
  float value;
  const char* text;
};

// Traces the value, so a failure names the case that caused it.
void expect_texts(const ValueToText& to_text, const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(to_text(c.value), c.text);
  }
}

// An expected nullopt means that the parser must refuse the text.
void expect_parses(const TextToValue& parse, const std::vector<std::pair<const char*, std::optional<float>>>& cases,
                   float tolerance) {
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    const std::optional<float> parsed = parse(text);
    // On a mismatch this leaves the helper, which skips the remaining cases but keeps the
    // dereference below from touching an empty optional.
    ASSERT_EQ(parsed.has_value(), value.has_value());
    if (value) {
      EXPECT_NEAR(*parsed, *value, tolerance);
    }
  }
}

TEST(RoundedTextTest, ShowsTheGivenDecimals) {
  expect_texts(rounded_text(2), {{0.2f, "0.20"}, {1.0f, "1.00"}, {-0.5f, "-0.50"}, {0.666f, "0.67"}});
  // 0.05f is stored slightly above 0.05, so it rounds up to 0.1.
  expect_texts(rounded_text(1), {{4.5f, "4.5"}, {440.0f, "440.0"}, {0.05f, "0.1"}});
  expect_texts(rounded_text(0), {{150.0f, "150"}, {7999.6f, "8000"}});
}

TEST(RoundedTextTest, NeverShowsMinusZero) {
  // Rounding a small negative number leaves a zero with a sign, which must not be shown.
  expect_texts(rounded_text(2), {{-0.001f, "0.00"}, {-0.0f, "0.00"}});
}

TEST(GainDbTextTest, ShowsDecibelsOfALinearGain) {
  // The text is 20 * log10(gain): a gain of 0.5 gives -6.02.
  expect_texts(gain_db_text(2), {{1.0f, "0.00"}, {3.981072f, "12.00"}, {0.001f, "-60.00"}, {0.5f, "-6.02"}});
  // Zero and negative gains have no logarithm. 1e-6 is -120 dB, below the -100 dB where silence
  // begins.
  expect_texts(gain_db_text(2), {{0.0f, "-inf"}, {1.0e-6f, "-inf"}, {-1.0f, "-inf"}});
}

// -99.996 dB shows as "-100.00", which reads back as silence: it shows "-inf" itself.
TEST(GainDbTextTest, ShowsInfWhereTheShownDecibelsAreSilence) {
  expect_texts(gain_db_text(2), {{1.00046e-5f, "-inf"}, {1.0e-5f, "-inf"}, {1.0013e-5f, "-99.99"}});
  // With no decimals the edge moves: 1.05e-5 is about -99.58 dB and rounds to -100, so it is
  // silence, while 1.07e-5 is about -99.41 dB and shows -99.
  expect_texts(gain_db_text(0), {{1.05e-5f, "-inf"}, {1.07e-5f, "-99"}});
}

TEST(GainDbParseTest, ReadsDecibelsWithOrWithoutTheUnit) {
  // -200 is a valid number and reads as silence, whereas nan and a number too large to hold are
  // refused.
  expect_parses(gain_db_parse(),
                {{"0", 1.0f},
                 {"0.00 dB", 1.0f},
                 {" +12dB ", 3.981072f},
                 {"-6.02 DB", 0.5f},
                 {"-inf", 0.0f},
                 {"-INF dB", 0.0f},
                 {"-200", 0.0f},
                 {"", std::nullopt},
                 {"dB", std::nullopt},
                 {"loud", std::nullopt},
                 {"1e999", std::nullopt},
                 {"nan", std::nullopt}},
                1e-4f);
}

TEST(GainDbParseTest, ReadsBackWhatItsTextShows) {
  const ValueToText text = gain_db_text(2);
  for (float gain : {1.00046e-5f, 1.0013e-5f, 0.001f, 0.0123f, 0.5f, 1.0f, 2.0f, 3.981072f}) {
    SCOPED_TRACE(gain);
    const std::optional<float> parsed = gain_db_parse()(text(gain) + " dB");
    ASSERT_TRUE(parsed);
    // The texts are compared and not the gains, because rounding to two decimals loses digits. The
    // first gain shows -inf, reads back as 0 and shows -inf again.
    EXPECT_EQ(text(*parsed), text(gain));
  }
}

TEST(HzKhzTextTest, SwitchesToKilohertzAtOneThousand) {
  // Zero decimals applies to hertz only; kilohertz keep at least one, so 19999 Hz is 19.999 kHz
  // and shows as 20.0 kHz.
  expect_texts(hz_khz_text(0),
               {{25.0f, "25 Hz"}, {999.0f, "999 Hz"}, {1000.0f, "1.0 kHz"}, {2000.0f, "2.0 kHz"},
                {16000.0f, "16.0 kHz"}, {19999.0f, "20.0 kHz"}});
  expect_texts(hz_khz_text(2), {{25.0f, "25.00 Hz"}, {1234.5f, "1.23 kHz"}});
}

// The unit follows the shown digits: a value that rounds up to 1000 Hz is shown in kilohertz.
TEST(HzKhzTextTest, ChoosesTheUnitFromTheRoundedValue) {
  // 999.5 rounds to 1000 and changes unit, while 999.4 stays at 999. With two decimals the edge
  // lies between 999.994 and 999.996.
  expect_texts(hz_khz_text(0), {{999.4f, "999 Hz"}, {999.5f, "1.0 kHz"}, {999.9f, "1.0 kHz"}, {999.99f, "1.0 kHz"}});
  expect_texts(hz_khz_text(2), {{999.994f, "999.99 Hz"}, {999.996f, "1.00 kHz"}});
}

TEST(HzKhzParseTest, ReadsHertzAndKilohertz) {
  // A bare k counts as kilohertz. Just one unit is taken off, so a second one makes the text
  // invalid.
  expect_parses(hz_khz_parse(),
                {{"25", 25.0f},
                 {"25 Hz", 25.0f},
                 {"25hz", 25.0f},
                 {"2.0 kHz", 2000.0f},
                 {" 2 KHZ ", 2000.0f},
                 {"2k", 2000.0f},
                 {"kHz", std::nullopt},
                 {"Hz", std::nullopt},
                 {"abc", std::nullopt},
                 {"2 kHz Hz", std::nullopt}},
                1e-3f);
}

TEST(HzKhzParseTest, ReadsBackWhatItsTextShows) {
  const ValueToText text = hz_khz_text(0);
  for (float hz : {20.0f, 150.0f, 999.0f, 999.5f, 999.9f, 1000.0f, 2000.0f, 6000.0f, 19999.0f, 20000.0f}) {
    SCOPED_TRACE(hz);
    const std::optional<float> parsed = hz_khz_parse()(text(hz));
    ASSERT_TRUE(parsed);
    // 999.5 shows as 1.0 kHz and reads back as 1000, so only the texts can be equal.
    EXPECT_EQ(text(*parsed), text(hz));
  }
}

TEST(ParseDecimalTest, AcceptsOnlyAWholeFiniteNumber) {
  // The whole text has to be one decimal number, apart from spaces around it. Forms that C number
  // parsing would take, such as inf, nan and hex, are refused.
  const std::vector<std::pair<const char*, std::optional<double>>> cases = {
      {"1.5", 1.5}, {" -2 ", -2.0}, {"+3", 3.0},      {"1e3", 1000.0},      {"", std::nullopt},
      {"+", std::nullopt}, {"+-1", std::nullopt}, {"1.5x", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt}};
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_decimal(text), value);
  }
}

}  // namespace
}  // namespace framework
