#include "drevolt/effects/delay/delay_channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kRate = 48000.0f;

TEST(BbdTiming, ClockAndCornerFollowTheTime) {
  struct Case {
    float time_s, clock_hz, corner_hz;
  };
  // 0.5 s sits on the corner's floor; 0.02 s on the clock's ceiling of 0.45 * rate.
  const Case cases[] = {{0.1f, 10240.0f, 1843.2f}, {0.5f, 2048.0f, 800.0f}, {0.02f, 21600.0f, 3888.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time_s);
    const BbdTiming timing = bbd_timing(c.time_s, kRate);
    EXPECT_FLOAT_EQ(timing.clock_hz, c.clock_hz);
    EXPECT_FLOAT_EQ(timing.corner_hz, c.corner_hz);
  }
}

class BbdChannel : public ::testing::Test {
 protected:
  std::vector<float> cells = std::vector<float>(static_cast<std::size_t>(kRate * 2.5f) + 4);
  DelayChannel channel{DelayLine(cells.data(), cells.size()), kRate, 2.5f, 0x1234ABCD};

  // The response to a click, with the given feedback and an open loop filter.
  std::vector<float> click(float time_s, float feedback, int samples) {
    std::vector<float> out;
    for (int n = 0; n < samples; ++n) out.push_back(channel.process(n == 0 ? 1.0f : 0.0f, time_s, feedback, {}));
    return out;
  }
};

TEST_F(BbdChannel, RunsItsClockForTheTimeInUse) {
  for (float t : {0.1f, 0.5f, 0.02f}) {
    channel.process(0.0f, t, 0.0f, {});
    EXPECT_FLOAT_EQ(channel.clock_hz(), bbd_timing(t, kRate).clock_hz) << t;
  }
}

TEST_F(BbdChannel, EchoArrivesAfterTheTimeThroughItsFilters) {
  const std::vector<float> out = click(0.1f, 0.0f, 9000);
  const std::span<const float> all(out);
  // Nothing before the echo but the faint clock noise and leakage.
  EXPECT_LT(test_support::peak(all.first(4800)), 0.003);
  const auto loudest = std::max_element(out.begin(), out.end());
  const auto at = loudest - out.begin();
  // The line gives back the click 4800 samples late; the low-passes spread it over a few more.
  EXPECT_GE(at, 4800);
  EXPECT_LT(at, 4800 + 48);
  EXPECT_GT(*loudest, 0.01f);
}

TEST_F(BbdChannel, FeedbackRepeatsTheEchoAndStaysBounded) {
  const std::vector<float> out = click(0.05f, 0.95f, 48000);
  const std::span<const float> all(out);
  EXPECT_GT(test_support::peak(all.subspan(2 * 2400 + 100, 2400)), 0.001);
  EXPECT_EQ(test_support::count_non_finite(all), 0u);
  EXPECT_LT(test_support::peak(all), 1.0);
}

TEST_F(BbdChannel, ClearDropsTheStoredEchoes) {
  for (bool cleared : {false, true}) {
    SCOPED_TRACE(cleared);
    for (int n = 0; n < 2400; ++n) channel.process(0.5f, 0.1f, 0.0f, {});
    if (cleared) channel.clear();
    std::vector<float> out;
    for (int n = 0; n < 4800; ++n) out.push_back(channel.process(0.0f, 0.1f, 0.0f, {}));
    // Uncleared, the held level comes back through the DC blocker as a step; cleared, only the
    // faint clock noise and leakage remain.
    const double tail = test_support::peak(std::span<const float>(out).last(2400));
    if (cleared) {
      EXPECT_LT(tail, 0.003);
    } else {
      EXPECT_GT(tail, 0.1);
    }
    channel.clear();
  }
}

}  // namespace
}  // namespace drevolt
