/*
 * Checks how effect parameters turn values into text and typed text back into values. The tables
 * go through the parameters of a full set, so they also cover which formatter and unit each one
 * uses, while the last tests call the formatters and parsers directly. A round trip through the
 * host's view joins both directions. Since shown text is rounded, that trip is exact only where
 * the text holds the whole value.
 */
#include "drevolt/params/fx/fx_value_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "framework/params/parameter_services.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using framework::Parameter;
using framework::ParameterRow;
using testing::kPluginFxOrder;
using testing::listed;

// The text and the unit are expected separately, because a parameter returns them from two calls.
struct TextCase {
  const char* id;
  float plain;
  const char* text;
  const char* unit;
};

TEST(FxValueTextsTest, ParametersShowTheirValuesAndUnits) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  // Frequencies have an empty unit since their text already says Hz or kHz. That choice is made
  // after rounding: 999.9 rounds to 1000 and reads "1.0 kHz", while 999.4 stays "999 Hz". "Off"
  // depends on the exact value, so 19999 still shows as "20.0 kHz".
  const TextCase cases[] = {
      {"eq_lcut", 20.0f, "Off", ""},
      {"eq_lcut", 25.0f, "25 Hz", ""},
      {"eq_hcut", 16000.0f, "16.0 kHz", ""},
      {"eq_hcut", 20000.0f, "Off", ""},
      {"eq_lcut", 20.4f, "20 Hz", ""},  // on, though "20 Hz" types back as the threshold
      {"eq_lcut", 20.6f, "21 Hz", ""},
      {"eq_lcut", 999.9f, "1.0 kHz", ""},
      {"eq_lcut", 999.4f, "999 Hz", ""},
      {"eq_hcut", 19999.0f, "20.0 kHz", ""},
      {"chorus_tone", 19999.0f, "20.0 kHz", ""},
      {"eq_hcut", 19969.0f, "20.0 kHz", ""},
      {"chorus_tone", 19940.0f, "19.9 kHz", ""},
      {"chorus_tone", 20000.0f, "Off", ""},
      {"filter_cutoff", 2000.0f, "2.0 kHz", ""},
      {"reverb_pre", 0.25f, "250", " ms"},
      {"reverb_pre", 0.0f, "0", " ms"},
      {"delay_time", 0.3f, "0.300", " s"},
      {"dist_pres", 6.0f, "6.00", " dB"},
      {"chorus_phase", 90.0f, "90.00", "°"},
      {"filter_res", 0.2f, "0.20", ""},
      {"eq_mgain", -18.0f, "-18.00", " dB"},
      {"chorus_rate", 0.6f, "0.60", " Hz"},
      {"flanger_depth", 2.0f, "2.00", " ms"},
      {"rotary_dist", 0.6f, "0.60", " m"},
      {"delay_type", 1.0f, "Ping-Pong", ""},
      {"delay_sync", 6.0f, "1/4T", ""},
      {"chorus_voices", 3.0f, "3", ""},
      {"kind_1", 12.0f, "12", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.plain));
    const Parameter& p = listed(rows, c.id);
    EXPECT_EQ(p.value_text(c.plain), c.text);
    EXPECT_EQ(p.unit(), c.unit);
  }
}

// An empty optional means that the text must be refused.
struct ParseCase {
  const char* id;
  const char* text;
  std::optional<float> plain;
};

TEST(FxValueTextsTest, ParametersReadTypedTexts) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  // A bare number is read in the unit on display, so "80" for the pre-delay means 80 ms, or 0.08
  // s. Results are clamped to the range: "300" would be 0.3 s and comes back as 0.25. The filter
  // cutoff refuses "off" because it has no off position.
  const ParseCase cases[] = {
      {"eq_hcut", "OFF", 20000.0f},
      {"eq_hcut", " off ", 20000.0f},
      {"eq_lcut", "OFF", 20.0f},
      {"eq_lcut", " off ", 20.0f},
      {"chorus_tone", "Off", 20000.0f},
      {"eq_hcut", "offf", std::nullopt},
      {"eq_hcut", "2k", 2000.0f},
      {"eq_hcut", "5.5 kHz", 5500.0f},
      {"eq_lcut", "40 Hz", 40.0f},
      {"filter_cutoff", "off", std::nullopt},
      {"reverb_pre", "80ms", 0.08f},
      {"reverb_pre", "80 ms", 0.08f},
      {"reverb_pre", "80", 0.08f},
      {"reverb_pre", "abc", std::nullopt},
      {"reverb_pre", "300", 0.25f},
      {"delay_time", "0.5 s", 0.5f},
      {"dist_pres", "6 dB", 6.0f},
      {"delay_type", "ping-pong", 1.0f},
      {"chorus_sync", "1/16t", 11.0f},
      {"chorus_sync", "Hz", 0.0f},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " <- \"" + c.text + "\"");
    const std::optional<float> plain = listed(rows, c.id).parse_text(c.text);
    // Both sides must agree on success or refusal before either value is read.
    ASSERT_EQ(plain.has_value(), c.plain.has_value());
    if (plain) {
      EXPECT_FLOAT_EQ(*plain, *c.plain);
    }
  }
}

// A value's text as a host shows it (unit included), typed back in, gives the same value at
// every default; elsewhere one round trip lands on a value whose text reads back to itself.
TEST(FxValueTextsTest, EveryParametersShownTextReadsBack) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const framework::ParameterServices host(fx);
  for (size_t index = 0; index < host.count(); ++index) {
    SCOPED_TRACE(host.rows()[index].id);
    const auto shown_by_host = [&host, index](double plain) { return *host.value_text(index, plain, true); };
    const Parameter& p = host.rows()[index].ref.parameter();
    EXPECT_EQ(host.text_to_plain(index, shown_by_host(p.default_plain())), p.default_plain());
    // Twenty-one evenly spaced points cover the range with both ends included.
    for (int i = 0; i <= 20; ++i) {
      const double plain = *host.normalized_to_plain(index, i / 20.0);
      SCOPED_TRACE(shown_by_host(plain));
      const std::optional<double> once = host.text_to_plain(index, shown_by_host(plain));
      ASSERT_TRUE(once.has_value());
      // The first trip may move the value, but the second must not. For example, a low cut of 20.4
      // shows "20 Hz", which reads as 20; that shows "Off", which reads as 20 again.
      EXPECT_EQ(host.text_to_plain(index, shown_by_host(*once)), once);
    }
  }
}

// The first argument is the threshold. When the second equals it, values at or below it read
// "Off"; when the second lies below it, values at or above it do.
TEST(FxValueTextsTest, FreqOrOffTextSwitchesOffAtTheThresholdsEnd) {
  const framework::ValueToText off_at_bottom = freq_or_off_text(20.0f, 20.0f);
  EXPECT_EQ(off_at_bottom(19.0f), "Off");
  EXPECT_EQ(off_at_bottom(20.0f), "Off");
  EXPECT_EQ(off_at_bottom(20.4f), "20 Hz");
  EXPECT_EQ(off_at_bottom(20.6f), "21 Hz");
  const framework::ValueToText off_at_top = freq_or_off_text(20000.0f, 1000.0f);
  EXPECT_EQ(off_at_top(20000.0f), "Off");
  EXPECT_EQ(off_at_top(25000.0f), "Off");
  EXPECT_EQ(off_at_top(19999.0f), "20.0 kHz");
  EXPECT_EQ(off_at_top(1000.0f), "1.0 kHz");
}

// Case and surrounding white space are ignored, but the word must be complete and unbroken. Other
// text is read as a frequency.
TEST(FxValueTextsTest, FreqOrOffParseTakesOnlyAWholeOff) {
  const framework::TextToValue parse = freq_or_off_parse(20000.0f);
  EXPECT_EQ(parse("oFf"), 20000.0f);
  EXPECT_EQ(parse("\toff\n"), 20000.0f);
  EXPECT_EQ(parse("of"), std::nullopt);
  EXPECT_EQ(parse("o ff"), std::nullopt);
  EXPECT_EQ(parse(" 800 hz "), 800.0f);
}

// The value is in seconds and the text in whole milliseconds, so 0.0806 becomes 80.6 and shows as
// "81". These helpers apply no range: 0.3 gives "300" although the pre-delay stops at 0.25.
TEST(FxValueTextsTest, MillisecondsBothWays) {
  const framework::ValueToText text = seconds_as_ms_text();
  EXPECT_EQ(text(0.3f), "300");
  EXPECT_EQ(text(0.0804f), "80");
  EXPECT_EQ(text(0.0806f), "81");
  const framework::TextToValue parse = ms_to_seconds_parse();
  // A repeated suffix is stripped as well, leaving 12.5 / 1000 = 0.0125. The suffix alone leaves
  // no number and is refused.
  EXPECT_FLOAT_EQ(*parse("12.5msms"), 0.0125f);
  EXPECT_FLOAT_EQ(*parse(" 40 "), 0.04f);
  EXPECT_EQ(parse("ms"), std::nullopt);
  EXPECT_EQ(parse(""), std::nullopt);
}

}  // namespace
}  // namespace drevolt
