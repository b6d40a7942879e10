/*
 * Tests ParameterServices, which reaches a ParameterSet's parameters by index and converts between
 * plain values, normalized values and texts. The fixture builds it over the TestParams tree and
 * counts the changed callbacks, so a test can tell an accepted value from a refused one. Where a
 * conversion has no answer, for instance for NaN or an unknown index, the tests expect an empty
 * optional. The last two tests also step a smoother directly, as the audio thread would.
 */
#include "framework/params/parameter_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/params/parameter_id.h"
#include "tests/framework/params/parameter_fixture.h"

namespace framework {
namespace {

using testing::TestParams;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class ParameterServicesTest : public ::testing::Test {
 protected:
  ParameterServicesTest() : services(params) {
    services.set_changed_callback([this] { ++changes; });
  }
  // Dereferences the lookup without a check, so pass only ids that the tree has.
  size_t index(std::string_view id) const { return *services.index_of_text_id(id); }

  // Declared before services, so that it is constructed first and destroyed last.
  TestParams params;
  ParameterServices services;
  int changes = 0;
};

TEST_F(ParameterServicesTest, InfoDescribesEachParameter) {
  // The eight are gain, octave, three tabs, mod_amt, mod_src and hold, so index 8 below is the
  // first one out of range.
  ASSERT_EQ(services.count(), 8u);
  const ParameterInfo gain = *services.info(0);
  EXPECT_EQ(gain.id, numeric_parameter_id("gain"));
  EXPECT_EQ(gain.text_id, "gain");
  EXPECT_EQ(gain.name, "Gain");
  EXPECT_EQ(gain.module, "");
  EXPECT_EQ(gain.kind, ParameterKind::Float);
  EXPECT_EQ(gain.min, 0.0);
  EXPECT_EQ(gain.max, 4.0);
  EXPECT_EQ(gain.default_plain, 1.0);
  // With skew 0.5 a normalized n means n * n * 4, so the default 1.0 sits at the square root of
  // 1/4, which is 0.5.
  EXPECT_FLOAT_EQ(gain.default_normalized, 0.5);
  EXPECT_EQ(gain.unit, " dB");
  EXPECT_EQ(gain.step_count, 0u);

  const ParameterInfo octave = *services.info(index("octave"));
  EXPECT_EQ(octave.flags, kFlagNonAutomatable);
  EXPECT_EQ(octave.min, -2.0);
  // Steps are the gaps between values: -2 to 2 has five values and four steps, and the three
  // choices of mod_src have two.
  EXPECT_EQ(octave.step_count, 4u);

  const ParameterInfo src = *services.info(index("mod_src"));
  EXPECT_EQ(src.module, "Matrix");
  EXPECT_EQ(src.step_count, 2u);
  EXPECT_EQ(src.default_plain, 1.0);

  EXPECT_EQ(services.info(8), std::nullopt);
}

TEST_F(ParameterServicesTest, FindsParametersByNumericAndTextId) {
  for (size_t i = 0; i < services.count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(services.index_of_numeric_id(services.info(i)->id), i);
    EXPECT_EQ(services.index_of_text_id(services.rows()[i].id), i);
  }
  EXPECT_EQ(services.index_of_numeric_id(numeric_parameter_id("nope")), std::nullopt);
  EXPECT_EQ(services.index_of_text_id("nope"), std::nullopt);
}

TEST_F(ParameterServicesTest, HostNormalizedValuesAreClampedOrIgnored) {
  const size_t gain = index("gain");
  EXPECT_TRUE(services.set_normalized(gain, 0.25));
  EXPECT_FLOAT_EQ(*services.plain_value(gain), 0.25f);  // skew 0.5: 0.25^2 * 4
  // A finite value out of range is clamped and still counts as a change, so the three calls up to
  // here make three callbacks.
  EXPECT_TRUE(services.set_normalized(gain, 1.5));
  EXPECT_EQ(*services.normalized_value(gain), 1.0);
  EXPECT_TRUE(services.set_normalized(gain, -0.5));
  EXPECT_EQ(*services.plain_value(gain), 0.0);
  EXPECT_EQ(changes, 3);
  // Clamping would turn an infinity into an end of the range, but it has to be refused like NaN:
  // no new value and no callback.
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(services.set_normalized(gain, bad));
    EXPECT_FALSE(services.set_plain(gain, bad));
  }
  EXPECT_EQ(*services.plain_value(gain), 0.0);
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(services.set_normalized(99, 0.5));
}

TEST_F(ParameterServicesTest, HostPlainValuesAreClamped) {
  const size_t gain = index("gain");
  // 1.0e300 is beyond the largest float, yet the result has to be the top of the range and not an
  // infinity.
  EXPECT_TRUE(services.set_plain(gain, 1.0e300));
  EXPECT_EQ(*services.plain_value(gain), 4.0);
  EXPECT_TRUE(services.set_plain(index("octave"), -7.4));
  EXPECT_EQ(*services.plain_value(index("octave")), -2.0);
  EXPECT_EQ(changes, 2);
}

TEST_F(ParameterServicesTest, ConvertsBetweenPlainAndNormalized) {
  const size_t gain = index("gain");
  EXPECT_DOUBLE_EQ(*services.normalized_to_plain(gain, 0.5), 1.0);
  EXPECT_DOUBLE_EQ(*services.plain_to_normalized(gain, 1.0), 0.5);
  EXPECT_EQ(*services.plain_to_normalized(gain, 1.0e300), 1.0);
  // Plain values of octave are whole: 0.3 lies at -2 + 0.3 * 4 = -0.8, which rounds to -1.
  EXPECT_EQ(*services.normalized_to_plain(index("octave"), 0.3), -1.0);
  EXPECT_EQ(services.normalized_to_plain(gain, kNaN), std::nullopt);
  EXPECT_EQ(services.plain_to_normalized(gain, kInf), std::nullopt);
}

TEST_F(ParameterServicesTest, ValueTextsWithAndWithoutTheUnit) {
  const size_t gain = index("gain");
  EXPECT_EQ(services.value_text(gain, 1.0, true), "1.000 dB");
  EXPECT_EQ(services.value_text(gain, 1.0, false), "1.000");
  EXPECT_EQ(services.value_text(gain, 9.0, true), "4.000 dB");
  EXPECT_EQ(services.value_text(gain, kNaN, true), std::nullopt);
  EXPECT_EQ(services.value_text(index("mod_src"), 2.0, true), "Pedal latch");
  EXPECT_EQ(services.value_text(index("hold"), 1.0, true), "On");
  EXPECT_EQ(services.value_text(42, 1.0, true), std::nullopt);
}

// Below 20 the formatter returns a word, and " Hz" must not follow it; 105 gives digits and gets
// the unit.
TEST(ParameterServicesUnitTest, AWordTextGetsNoUnit) {
  class Set final : public ParameterSet {
   public:
    std::vector<ParameterRow> list_parameters() override { return {{"cut", cut, ""}}; }
    PersistedFields save_fields() const override { return {}; }
    void load_fields(const PersistedFields&) override {}
    FloatParameter cut{"Cut", 0.0f,
                       {.range = ValueRange::linear(0.0f, 400.0f),
                        .unit = " Hz",
                        .text = [](float v) -> std::string { return v < 20.0f ? "Off" : rounded_text(0)(v); }}};
  } set;
  ParameterServices services(set);
  EXPECT_EQ(services.value_text(0, 0.0, true), "Off");
  EXPECT_EQ(services.value_text(0, 105.0, true), "105 Hz");
}

TEST_F(ParameterServicesTest, EveryValueTextParsesBackToItsValue) {
  for (size_t i = 0; i < services.count(); ++i) {
    const ParameterInfo info = *services.info(i);
    for (double n : {0.0, 0.13, 0.5, 0.77, 1.0}) {
      SCOPED_TRACE(std::string(info.text_id) + " at " + std::to_string(n));
      const double plain = *services.normalized_to_plain(i, n);
      const std::string text = *services.value_text(i, plain, true);
      const std::optional<double> parsed = services.text_to_plain(i, text);
      ASSERT_TRUE(parsed);
      // Texts are compared because rounding loses digits: gain at 0.13 is 0.0676, shown as "0.068
      // dB", and the 0.068 read back prints the same.
      EXPECT_EQ(*services.value_text(i, *parsed, true), text);
    }
  }
}

TEST_F(ParameterServicesTest, TextThatDoesNotParseGivesNoValue) {
  EXPECT_EQ(services.text_to_plain(index("gain"), "loud"), std::nullopt);
  EXPECT_EQ(services.text_to_plain(index("mod_src"), "LFO 9"), std::nullopt);
  EXPECT_EQ(services.text_to_plain(42, "1"), std::nullopt);
  EXPECT_EQ(changes, 0);
}

TEST_F(ParameterServicesTest, SmootherResetsWaitForTheAudioThread) {
  params.slot.amt.set_sample_rate(1000.0f);
  params.slot.amt.smoothed_next();
  services.set_plain(index("mod_amt"), 1.0);
  // The request alone must not move the smoother: it stays at 0.5 until the next smoothed_next(),
  // which then jumps to 1.0. Without the reset that step would reach only 0.525.
  services.request_smoother_resets();
  EXPECT_EQ(params.slot.amt.smoothed_value(), 0.5f);
  EXPECT_EQ(params.slot.amt.smoothed_next(), 1.0f);
}

TEST_F(ParameterServicesTest, SampleRateTimesTheGlides) {
  // Set through services and not on the parameter, so the rate has to reach mod_amt inside its
  // nested group.
  services.set_sample_rate(1000.0f);
  params.slot.amt.smoothed_next();
  services.set_plain(index("mod_amt"), 1.0);
  // 20 ms at 1000 Hz: 20 steps of 0.025.
  EXPECT_FLOAT_EQ(params.slot.amt.smoothed_next(), 0.525f);
}

}  // namespace
}  // namespace framework
