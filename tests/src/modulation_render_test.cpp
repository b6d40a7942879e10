// The modulation stage through VornikelPlugin::process: expression on the rendered audio, the
// source and target meters after each block.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "tests/support/render_fixture.h"
#include "tests/support/signal_measure.h"

namespace vornikel {
namespace {

using test_support::RenderFixture;
using test_support::RenderScript;
using test_support::StereoRender;

constexpr float kModulationRate = 48000.0f;
constexpr uint8_t kModWheel = 1;
constexpr uint8_t kExpression = 11;
constexpr uint8_t kSustain = 64;

// Init's one effect, the reverb, off: the chain passes the expression-scaled organ unchanged.
void without_effects(VornikelParams& params) { params.fx.reverb.on.set_plain(0.0f); }

StereoRender render_chord(const RenderScript& extra, uint32_t frames) {
  RenderFixture fixture(kModulationRate);
  without_effects(*fixture.plugin().params());
  RenderScript script = extra;
  script.note_on(0, 57).note_on(0, 64).note_on(0, 69);
  return fixture.render(script, frames);
}

double level_db(std::span<const float> signal) { return 20.0 * std::log10(test_support::rms(signal)); }

TEST(ModulationRender, ExpressionAtHalfLowersTheOutputBy20DbWithAFiveMsTimeConstant) {
  constexpr uint32_t kPedalAt = 9600;
  constexpr uint32_t kFrames = 28800;
  const StereoRender open = render_chord(RenderScript(), kFrames);
  const StereoRender half = render_chord(RenderScript().controller(kPedalAt, kExpression, 0.5f), kFrames);

  EXPECT_EQ(std::vector<float>(open.left.begin(), open.left.begin() + kPedalAt),
            std::vector<float>(half.left.begin(), half.left.begin() + kPedalAt));
  const std::span<const float> open_late = std::span(open.left).subspan(kFrames - 4800);
  const std::span<const float> half_late = std::span(half.left).subspan(kFrames - 4800);
  EXPECT_NEAR(level_db(half_late) - level_db(open_late), -20.0, 0.05);

  // The gain, as the ratio of the two renders, after 5 ms has gone 63 % of the way to 0.1.
  const uint32_t five_ms = static_cast<uint32_t>(std::lround(0.005 * kModulationRate));
  double ratio_sum = 0.0;
  int ratio_count = 0;
  for (uint32_t i = kPedalAt + five_ms - 12; i < kPedalAt + five_ms + 12; ++i) {
    if (std::abs(open.left[i]) < 1e-3f) continue;
    ratio_sum += half.left[i] / open.left[i];
    ++ratio_count;
  }
  ASSERT_GT(ratio_count, 0);
  const double moved = (1.0 - ratio_sum / ratio_count) / (1.0 - 0.1);
  EXPECT_NEAR(moved, 1.0 - std::exp(-1.0), 0.02);
  EXPECT_EQ(test_support::count_non_finite(half.left), 0u);
}

TEST(ModulationRender, SourceAndTargetMetersShowTheLastSampleAfterTheBlock) {
  RenderFixture fixture(kModulationRate);
  const MeterArray& sources = *fixture.plugin().mod_source_meters();
  const MeterArray& targets = *fixture.plugin().mod_target_meters();
  EXPECT_EQ(sources.get(6), 0.0f);

  fixture.render(RenderScript().controller(10, kModWheel, 0.6f), RenderFixture::kBlockSize);
  EXPECT_FLOAT_EQ(sources.get(6), 0.6f);
  for (size_t t = 0; t < VornikelPlugin::kModTargetCount; ++t) EXPECT_EQ(targets.get(t), 0.0f) << "target " << t;

  // A press turns the latch on: its level rises in cell 12 and, through the default route, in
  // target cell 1 (Rotary Speed, amount 1).
  fixture.render(RenderScript().controller(0, kSustain, 1.0f), 4800);
  EXPECT_NEAR(sources.get(12), 1.0f, 1e-3f);
  EXPECT_NEAR(sources.get(11), 1.0f, 1e-3f);
  EXPECT_EQ(targets.get(1), sources.get(12));
  EXPECT_FLOAT_EQ(sources.get(6), 0.6f);
}

}  // namespace
}  // namespace vornikel
