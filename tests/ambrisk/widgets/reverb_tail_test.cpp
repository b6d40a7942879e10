/*
 * Checks the calculation behind the reverb tail display, from settings to pixels. Settings are
 * rounded to a small integer key, the key and the pre-delay yield an envelope of left and right
 * peaks, and helpers map plot columns to bins and levels to bar heights. The cache tests come last
 * and rely on the key: settings that round to the same key must not run the reverb again.
 */
#include "ambrisk/widgets/reverb_echo/reverb_tail.h"
#include "tests/support/float_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ambrisk {
namespace {

using drevolt::ReverbType;

using test_support::kNaN;

TEST(ReverbTailKey, SharesInTwoHundredthsPreDelayInMillisecondsHalvesAwayFromZero) {
  struct Case {
    const char* name;
    ReverbTailSettings settings;
    ReverbTailKey expected;
  };
  // The key holds size, damping and width × 200, the pre-delay in milliseconds and the type.
  // 0.3125 × 200 and 0.0625 × 1000 are both 62.5, and these inputs are exact in binary, so the
  // rows test a true half, which goes to 63. Values that are not a number become 0.
  const Case cases[] = {
      {"typical", {0.5f, 0.25f, 1.0f, 0.02f, ReverbType::Hall}, {{100, 50, 200, 20, 1}}},
      {"halves round up", {0.3125f, 0.3125f, 0.3125f, 0.0625f, ReverbType::Plate}, {{63, 63, 63, 63, 2}}},
      {"out of range clamps", {1.7f, -0.4f, kNaN, -0.1f, ReverbType::Room}, {{200, 0, 0, 0, 0}}},
      {"undefined pre-delay", {0.0f, 1.0f, 0.5f, kNaN, ReverbType::Room}, {{0, 200, 100, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reverb_tail_key(c.settings), c.expected);
  }
}

TEST(TailBin, NarrowPlotsSkipWideOnesRepeatNoneReadsPastTheLast) {
  struct Case {
    std::size_t column, columns, bin;
  };
  // The bin is column × 480 / columns rounded down, so column 6 of 7 gives 411 from 411.4. A
  // column past the end is held at bin 479, and zero columns give bin 0 instead of a division by
  // zero.
  const Case cases[] = {{0, 240, 0},   {1, 240, 2},     {239, 240, 478}, {5, 480, 5},  {479, 480, 479},
                        {1, 1000, 0},  {3, 1000, 1},    {999, 1000, 479}, {6, 7, 411}, {0, 1, 0},
                        {5000, 1000, 479}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.column << " of " << c.columns);
    EXPECT_EQ(tail_bin(c.column, c.columns), c.bin);
  }
}

TEST(TailHeight, FiftyFourDecibelsBelowThePeak) {
  EXPECT_FLOAT_EQ(tail_height(0.3f, 0.3f), 1.0f);
  // -27 dB is half of the 54 dB scale, so the height is 0.5. A factor of 1e-3 is -60 dB, below the
  // scale, and gives 0.
  EXPECT_NEAR(tail_height(0.3f * std::pow(10.0f, -27.0f / 20.0f), 0.3f), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(tail_height(0.3f * 1e-3f, 0.3f), 0.0f);
  EXPECT_FLOAT_EQ(tail_height(0.0f, 0.3f), 0.0f);
  EXPECT_FLOAT_EQ(tail_height(0.1f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(tail_height(kNaN, 0.3f), 0.0f);
}

TEST(TailPeak, TheLargestOfBothChannels) {
  ReverbTailEnvelope envelope{};
  EXPECT_FLOAT_EQ(tail_peak(envelope), 0.0f);
  envelope[17].right = 0.4f;
  envelope[300].left = 0.2f;
  EXPECT_FLOAT_EQ(tail_peak(envelope), 0.4f);
}

std::size_t first_sounding_bin(const ReverbTailEnvelope& envelope) {
  for (std::size_t b = 0; b < envelope.size(); ++b) {
    if (envelope[b].left > 0.0f || envelope[b].right > 0.0f) return b;
  }
  // For silence the result is the size, which is not a valid bin. Two silent tails would therefore
  // fail the offset comparison below rather than pass it.
  return envelope.size();
}

TEST(ComputeReverbTail, AnImpulseRingsOnBothChannelsAfterThePreDelay) {
  const ReverbTailSettings settings{0.5f, 0.5f, 1.0f, 0.25f, ReverbType::Hall};
  // The pre-delay is passed a second time in seconds, because the key holds it rounded to whole
  // milliseconds.
  const ReverbTailEnvelope tail = compute_reverb_tail(reverb_tail_key(settings), settings.predelay_s);
  // 0.25 s at 24000 Hz is 6000 samples: 60 bins later than without a pre-delay.
  const ReverbTailSettings direct_settings{0.5f, 0.5f, 1.0f, 0.0f, ReverbType::Hall};
  const ReverbTailEnvelope direct = compute_reverb_tail(reverb_tail_key(direct_settings), 0.0f);
  EXPECT_EQ(first_sounding_bin(tail), first_sounding_bin(direct) + 60u);
  EXPECT_GT(tail_peak(tail), 0.0f);
  float left = 0.0f;
  float right = 0.0f;
  for (const TailPeak& bin : tail) {
    EXPECT_TRUE(std::isfinite(bin.left) && std::isfinite(bin.right));
    left = std::max(left, bin.left);
    right = std::max(right, bin.right);
  }
  EXPECT_GT(left, 0.0f);
  EXPECT_GT(right, 0.0f);
  // A tail that decays: the last tenth is far below the peak.
  EXPECT_LT(tail[470].left, 0.1f * tail_peak(tail));
  // The same input must give an identical envelope, or a cached result could not stand in for a
  // new one.
  EXPECT_EQ(compute_reverb_tail(reverb_tail_key(settings), settings.predelay_s), tail);
}

TEST(ComputeReverbTail, WithoutPreDelayTheTailStartsAtOnce) {
  const ReverbTailSettings settings{0.5f, 0.5f, 1.0f, 0.0f, ReverbType::Room};
  EXPECT_LT(first_sounding_bin(compute_reverb_tail(reverb_tail_key(settings), 0.0f)), 10u);
}

TEST(ReverbTailCache, AnUnchangedKeyRunsNoReverbATypeChangeRunsOne) {
  ReverbTailCache cache;
  ReverbTailSettings settings{0.5f, 0.4f, 0.8f, 0.01f, ReverbType::Room};
  // Kept as a copy, so later calls on the cache cannot alter what is compared.
  const ReverbTailEnvelope room = cache.envelope(settings);
  EXPECT_EQ(cache.computations(), 1u);
  // 0.502 × 200 = 100.4 and 10.4 ms round to 100 and 10, the key parts already cached.
  settings.size = 0.502f;     // within the same 1/200
  settings.predelay_s = 0.0104f;  // within the same millisecond
  EXPECT_EQ(cache.envelope(settings), room);
  EXPECT_EQ(cache.computations(), 1u);
  settings.type = ReverbType::Plate;
  const ReverbTailEnvelope plate = cache.envelope(settings);
  EXPECT_EQ(cache.computations(), 2u);
  EXPECT_NE(plate, room);
  EXPECT_EQ(plate, compute_reverb_tail({{100, 80, 160, 10, 2}}, 0.0104f));
  // 0.41 × 200 = 82 instead of 80, so the key differs.
  settings.damping = 0.41f;
  cache.envelope(settings);
  EXPECT_EQ(cache.computations(), 3u);
}

}  // namespace
}  // namespace ambrisk
