/*
 * Checks the texts shown for values that read "Off" near zero, and the parsers that turn typed
 * text back into a value or into nullopt when it is neither "Off" nor a number.
 */
#include "src/params/main_value_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vornikel {
namespace {

TEST(OffOrTimesTest, ShowsOffBelowAFiftiethThenOneDecimalTimes) {
  const framework::ValueToText text = off_or_times_text();
  EXPECT_EQ(text(0.0f), "Off");
  EXPECT_EQ(text(0.04f), "Off");
  // The switch to a number lies above 0.04 and no higher than 0.05, which one decimal rounds up to
  // 0.1.
  EXPECT_EQ(text(0.05f), "0.1x");
  EXPECT_EQ(text(2.7f), "2.7x");
  EXPECT_EQ(text(64.0f), "64.0x");
}

TEST(OffOrHzTest, ShowsOffBelowTwentyThenWholeHertz) {
  const framework::ValueToText text = off_or_hz_text();
  EXPECT_EQ(text(19.9f), "Off");
  // The formatter gives the bare number; the unit is not part of its text.
  EXPECT_EQ(text(20.0f), "20");
  EXPECT_EQ(text(105.0f), "105");
}

TEST(OffOrNumberParseTest, ReadsOffOrANumberWithItsUnitWord) {
  // Letter case, outer spaces and a space before the unit do not matter, and the unit may be
  // missing. A unit without a number is refused, as is "Off" with letters after it.
  const std::vector<std::tuple<framework::TextToValue, const char*, std::optional<float>>> cases = {
      {off_or_times_parse(), "Off", 0.0f},   {off_or_times_parse(), " off ", 0.0f},
      {off_or_times_parse(), "2.7x", 2.7f},  {off_or_times_parse(), "2.7 X", 2.7f},
      {off_or_times_parse(), "12", 12.0f},   {off_or_times_parse(), "offx", std::nullopt},
      {off_or_times_parse(), "x", std::nullopt},
      {off_or_hz_parse(), "OFF", 0.0f},      {off_or_hz_parse(), "105 Hz", 105.0f},
      {off_or_hz_parse(), "105", 105.0f},    {off_or_hz_parse(), "low", std::nullopt}};
  for (const auto& [parse, text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse(text), value);
  }
}

}  // namespace
}  // namespace vornikel
