/*
 * Checks how the scope buffer picks the window that snapshot() shows. Pushed samples feed a
 * trigger that arms on a rise from at or below 0 to above 0.01, and the window moves there only
 * once it has been filled. Without a trigger it jumps to the newest samples at a fixed interval.
 * The tests push known sequences and recognise the window by the values in it.
 */
#include "drevolt/osc_buffer/osc_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace drevolt {
namespace {

constexpr std::size_t kWindow = OscBuffer::kWindowLength;

void push_all(OscBuffer& scope, const std::vector<float>& values) {
  for (float x : values) scope.push(x);
}

TEST(OscBuffer, FreshSnapshotIsSilent) {
  const auto scope = std::make_unique<OscBuffer>();
  for (float x : scope->snapshot()) EXPECT_EQ(x, 0.0f);
}

TEST(OscBuffer, WindowStartsAtTheFirstRisingCrossingOnceComplete) {
  // A sine that starts negative; the first sample above 0.01 after one at or below 0 triggers.
  std::vector<float> sine;
  for (int i = 0; i < 3000; ++i)
    sine.push_back(static_cast<float>(-std::sin(2.0 * std::numbers::pi * i / 300.0 + 0.1)));
  // Finds the expected trigger by the same rule: sample 145 is about -0.005 and sample 146 about
  // 0.016, so t is 146.
  std::size_t t = 1;
  while (!(sine[t - 1] <= 0.0f && sine[t] > 0.01f)) ++t;

  const auto scope = std::make_unique<OscBuffer>();
  // Ends at sample t + 1022, which is 1023 samples counted from the trigger; the push of sample t
  // + 1023 below is the 1024th.
  push_all(*scope, std::vector<float>(sine.begin(), sine.begin() + t + 1023));
  EXPECT_NE(scope->snapshot()[0], sine[t]);  // one short of a full window
  scope->push(sine[t + 1023]);
  const auto window = scope->snapshot();
  for (std::size_t i = 0; i < kWindow; ++i) ASSERT_EQ(window[i], sine[t + i]) << i;
}

TEST(OscBuffer, TriggerNeedsMoreThanThresholdAfterAtOrBelowZero) {
  struct Case {
    const char* name;
    std::vector<float> head;  // pushed first, then 1100 samples of -1
    float expected_first;     // snapshot()[0] afterwards: cell 0 when nothing triggered
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"exactly the threshold does not arm", {0.0f, 0.01f}, 0.0f},
      {"above it after a 0 arms", {0.0f, 0.01f, 0.0f, 0.02f}, 0.02f},
      {"above it after a positive value does not", {0.005f, 0.5f}, 0.005f},
      {"NaN never arms", {-1.0f, nan, 0.5f}, -1.0f},
      {"a crossing while one is pending is ignored", {-1.0f, 0.5f, -1.0f, 0.7f}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scope = std::make_unique<OscBuffer>();
    push_all(*scope, c.head);
    // 1100 samples are enough to complete a pending window, and a constant -1 cannot trigger
    // again. With the head they stay well below the 2047 pushes at which an untriggered window
    // first moves, so cell 0 still shows in those cases.
    push_all(*scope, std::vector<float>(1100, -1.0f));
    EXPECT_EQ(scope->snapshot()[0], c.expected_first);
  }
}

TEST(OscBuffer, WithoutTriggerTheWindowJumpsToTheNewestEvery1023Pushes) {
  // Negative values never trigger; each push writes its own count.
  const auto scope = std::make_unique<OscBuffer>();
  float count = 0.0f;
  // Counts before pushing, so push n writes -n and a window's values tell which pushes it holds.
  const auto push_next = [&] { scope->push(-(++count)); };
  for (int i = 0; i < 2046; ++i) push_next();
  EXPECT_EQ(scope->snapshot()[0], -1.0f);  // still the first window, never overwritten
  push_next();                             // the writer is two cells before the window
  auto window = scope->snapshot();
  EXPECT_EQ(window.back(), -2047.0f);
  EXPECT_EQ(window.front(), -1024.0f);
  // This brings the total to 3069, one short of the next jump at 2047 + 1023 = 3070.
  for (int i = 0; i < 1022; ++i) push_next();
  EXPECT_EQ(scope->snapshot().back(), -2047.0f);
  push_next();
  window = scope->snapshot();
  EXPECT_EQ(window.back(), -3070.0f);
  // Steps of exactly -1 show that no cell is stale, skipped or out of order across the whole
  // window.
  for (std::size_t i = 1; i < kWindow; ++i) ASSERT_EQ(window[i], window[i - 1] - 1.0f);
}

TEST(OscBuffer, SteadyToneKeepsTheWindowOnARisingEdge) {
  const auto scope = std::make_unique<OscBuffer>();
  const double period = 441.0 / 4.0;
  for (int i = 0; i < 20000; ++i)
    scope->push(static_cast<float>(std::sin(2.0 * std::numbers::pi * i / period + 2.0)));
  const auto window = scope->snapshot();
  EXPECT_GT(window[0], 0.01f);
  // One period is 110.25 samples, so the sine climbs at most about 0.057 per sample, and the first
  // sample after a crossing stays below this bound.
  EXPECT_LE(window[0], 0.1f);
  EXPECT_GT(window[1], window[0]);
}

}  // namespace
}  // namespace drevolt
