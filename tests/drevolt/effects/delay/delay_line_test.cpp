#include "drevolt/effects/delay/delay_line.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "drevolt/random.h"

namespace drevolt {
namespace {

// A line of eight cells over a local buffer, with the given samples written oldest first.
class EightCellLine : public ::testing::Test {
 protected:
  void write(std::initializer_list<float> samples) {
    for (float x : samples) line.write(x);
  }
  std::array<float, 8> cells{};
  DelayLine line{cells.data(), cells.size()};
};

TEST_F(EightCellLine, TapCountsWritesBack) {
  write({1, 2, 3});
  EXPECT_EQ(line.tap(1), 3.0f);
  EXPECT_EQ(line.tap(2), 2.0f);
  EXPECT_EQ(line.tap(3), 1.0f);
}

TEST_F(EightCellLine, TapZeroAndPastTheEndGiveTheOldestCell) {
  EXPECT_EQ(line.tap(0), 0.0f);
  write({1, 2, 3, 4, 5, 6, 7, 8, 9});  // 1 is overwritten; 2 is now the oldest
  EXPECT_EQ(line.tap(0), 2.0f);
  EXPECT_EQ(line.tap(8), 2.0f);
  EXPECT_EQ(line.tap(100), 2.0f);
  EXPECT_EQ(line.tap(7), 3.0f);
}

TEST_F(EightCellLine, LinearReadInterpolatesNewestPair) {
  write({1, 2, 3});
  EXPECT_EQ(line.read_linear(0.5f), 2.5f);
  EXPECT_EQ(line.read_linear(0.0f), 3.0f);
  EXPECT_EQ(line.read_linear(1.25f), 1.75f);
}

TEST_F(EightCellLine, CubicReadSitsOneWriteFurtherBack) {
  write({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(line.read_cubic(1.0f), 7.0f) << "two writes ago";
  EXPECT_EQ(line.read_cubic(0.3f), line.read_cubic(1.0f)) << "clamped up to 1";
  EXPECT_EQ(line.read_cubic(7.5f), line.read_cubic(5.0f)) << "clamped down to size - 3";
  EXPECT_EQ(line.read_cubic(5.0f), line.tap(6));
}

TEST_F(EightCellLine, CubicReadIsExactOnARamp) {
  // Lagrange weights reproduce a cubic (here a line) exactly between the taps.
  write({10, 20, 30, 40, 50, 60, 70, 80});
  EXPECT_NEAR(line.read_cubic(2.5f), 55.0f, 1e-4f);
  EXPECT_NEAR(line.read_cubic(3.25f), 47.5f, 1e-4f);
}

TEST_F(EightCellLine, ClearZeroesAndRestartsAtTheFirstCell) {
  write({1, 2, 3});
  line.clear();
  for (std::size_t d = 0; d < 9; ++d) EXPECT_EQ(line.tap(d), 0.0f);
  line.write(5);
  EXPECT_EQ(cells[0], 5.0f);
}

// Whole-sample reads name the sample written that many writes ago wherever the write index
// stands, on short lines too, where the reads reach past the line's length and wrap.
TEST(DelayLineWrap, WholeSampleReadsFindTheSampleWrittenThatLongAgo) {
  for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 8u}) {
    for (std::size_t writes = 0; writes <= 2 * size + 1; ++writes) {
      SCOPED_TRACE(::testing::Message() << "size " << size << ", writes " << writes);
      std::array<float, 8> cells{};
      DelayLine line{cells.data(), size};
      // Sample n is n + 1, so a cell never written reads 0.
      for (std::size_t n = 0; n < writes; ++n) line.write(static_cast<float>(n + 1));
      const auto written_ago = [&](std::size_t k) {
        const std::size_t back = (k - 1) % size + 1;  // the ring holds the last `size` writes
        return back <= writes ? static_cast<float>(writes - back + 1) : 0.0f;
      };
      for (std::size_t d = 0; d < size; ++d) {
        EXPECT_EQ(line.read_linear(static_cast<float>(d)), written_ago(d + 1)) << "linear at " << d;
      }
      const std::size_t upper = size < 4 ? 1 : size - 3;
      for (std::size_t d = 1; d <= upper; ++d) {
        EXPECT_EQ(line.read_cubic(static_cast<float>(d)), written_ago(d + 1)) << "cubic at " << d;
      }
    }
  }
}

// The fractional reads as their formulas read, with the floor of the clamped delay and the
// samples named through whole-sample taps.
float sample_written_ago(const DelayLine& line, std::size_t k) { return line.tap((k - 1) % line.size() + 1); }

float direct_linear(const DelayLine& line, float delay) {
  const float d = safe_clamp(delay, 0.0f, static_cast<float>(line.size() - 1));
  const float whole = std::floor(d);
  const auto i = saturating_cast<std::size_t>(whole);
  const float a = sample_written_ago(line, i + 1);
  const float b = sample_written_ago(line, i + 2);
  return a + (b - a) * (d - whole);
}

float direct_cubic(const DelayLine& line, float delay) {
  const float d = safe_clamp(delay, 1.0f, static_cast<float>(line.size() - 3));
  const float whole = std::floor(d);
  const auto i = saturating_cast<std::size_t>(whole);
  const float x = d - whole;
  const float p0 = sample_written_ago(line, i);
  const float p1 = sample_written_ago(line, i + 1);
  const float p2 = sample_written_ago(line, i + 2);
  const float p3 = sample_written_ago(line, i + 3);
  const float w0 = -x * (x - 1.0f) * (x - 2.0f) / 6.0f;
  const float w1 = (x + 1.0f) * (x - 1.0f) * (x - 2.0f) / 2.0f;
  const float w2 = -x * (x + 1.0f) * (x - 2.0f) / 2.0f;
  const float w3 = x * (x + 1.0f) * (x - 1.0f) / 6.0f;
  return ((w1 * p1 + w0 * p0) + w2 * p2) + w3 * p3;
}

// Random contents and write positions, random delays across and beyond each line, whole delays
// and the float just below them, NaN and infinities: both reads give their formulas' bits.
TEST(DelayLineReads, FractionalReadsGiveTheBitsOfTheirFormulas) {
  uint32_t draw = 20261216;
  const auto unit = [&draw] { return unit_from_draw(draw = xorshift32(draw)); };
  for (std::size_t size : {4u, 5u, 8u, 64u}) {
    std::vector<float> cells(size, 0.0f);
    DelayLine line{cells.data(), size};
    const auto writes = static_cast<int>(unit() * 3.0f * static_cast<float>(size));
    for (int n = 0; n < writes; ++n) line.write(2.0f * unit() - 1.0f);
    const float span = static_cast<float>(size);
    std::vector<float> delays{0.0f, -0.0f, 1.0f, span - 3.0f, span - 1.0f, span, -1.0f,
                              std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    for (std::size_t d = 1; d < size; ++d) delays.push_back(std::nextafter(static_cast<float>(d), 0.0f));
    for (int n = 0; n < 20000; ++n) delays.push_back((span + 4.0f) * unit() - 2.0f);
    for (float delay : delays) {
      SCOPED_TRACE(::testing::Message() << "size " << size << ", delay " << delay);
      ASSERT_EQ(std::bit_cast<uint32_t>(line.read_linear(delay)), std::bit_cast<uint32_t>(direct_linear(line, delay)));
      ASSERT_EQ(std::bit_cast<uint32_t>(line.read_cubic(delay)), std::bit_cast<uint32_t>(direct_cubic(line, delay)));
    }
  }
}

// The four-lane reads against the one-delay reads, lane by lane, at every write position of
// lines small enough to wrap inside one read, with delays in, beyond and outside each line.
TEST(DelayLineReads, FourLaneReadsGiveEachLaneTheBitsOfTheOneDelayRead) {
  uint32_t draw = 20240611;
  const auto unit = [&draw] { return unit_from_draw(draw = xorshift32(draw)); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 8u, 64u, 1024u}) {
    std::vector<float> cells(size, 0.0f);
    DelayLine line{cells.data(), size};
    const float span = static_cast<float>(size);
    for (std::size_t n = 0; n < 2 * size + 8; ++n) {
      line.write(2.0f * unit() - 1.0f);
      std::vector<lanes::Floats4> delays{lanes::Floats4{0.0f, 1.0f, span - 3.0f, span - 1.0f},
                                         lanes::Floats4{span, -1.0f, nan, inf},
                                         lanes::Floats4{-inf, -0.0f, std::nextafter(span - 3.0f, 0.0f), 2.5f}};
      const auto any_delay = [&] { return (span + 4.0f) * unit() - 2.0f; };
      for (int k = 0; k < 40; ++k) delays.push_back(lanes::Floats4{any_delay(), any_delay(), any_delay(), any_delay()});
      for (const lanes::Floats4& delay : delays) {
        const lanes::Floats4 linear = line.read_linear(delay);
        const lanes::Floats4 cubic = line.read_cubic(delay);
        for (int lane = 0; lane < 4; ++lane) {
          SCOPED_TRACE(::testing::Message() << "size " << size << ", write " << n << ", delay " << delay[lane]);
          ASSERT_EQ(std::bit_cast<uint32_t>(linear[lane]), std::bit_cast<uint32_t>(line.read_linear(delay[lane])));
          ASSERT_EQ(std::bit_cast<uint32_t>(cubic[lane]), std::bit_cast<uint32_t>(line.read_cubic(delay[lane])));
        }
      }
    }
  }
}

// The pair and alternating reads against each line's one-delay read, at every write position of
// lines small enough to wrap inside one read, with the two lines written apart and delays in,
// beyond and outside them.
TEST(DelayLineReads, PairAndAlternatingReadsGiveEachLineTheBitsOfItsOneDelayRead) {
  uint32_t draw = 20261217;
  const auto unit = [&draw] { return unit_from_draw(draw = xorshift32(draw)); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 8u, 64u, 1024u}) {
    std::vector<float> cells(2 * size, 0.0f);
    DelayLine first{cells.data(), size};
    DelayLine second{cells.data() + size, size};
    second.write(0.5f);
    const float span = static_cast<float>(size);
    const auto any_delay = [&] { return (span + 4.0f) * unit() - 2.0f; };
    for (std::size_t n = 0; n < 2 * size + 8; ++n) {
      first.write(2.0f * unit() - 1.0f);
      second.write(2.0f * unit() - 1.0f);
      std::vector<std::pair<float, float>> delays{{0.0f, 1.0f},  {span - 3.0f, span - 1.0f}, {span, -1.0f},
                                                  {nan, inf},    {-inf, -0.0f}, {std::nextafter(span - 3.0f, 0.0f), 2.5f}};
      for (int k = 0; k < 40; ++k) delays.emplace_back(any_delay(), any_delay());
      for (const auto& [a, b] : delays) {
        SCOPED_TRACE(::testing::Message() << "size " << size << ", write " << n << ", delays " << a << ", " << b);
        const lanes::Floats4 pair = first.read_cubic_pair(second, a, b);
        ASSERT_EQ(std::bit_cast<uint32_t>(pair[0]), std::bit_cast<uint32_t>(first.read_cubic(a)));
        ASSERT_EQ(std::bit_cast<uint32_t>(pair[1]), std::bit_cast<uint32_t>(second.read_cubic(b)));
        const lanes::Floats4 alternating = first.read_cubic_alternating(second, lanes::Floats4{a, b, b, a});
        ASSERT_EQ(std::bit_cast<uint32_t>(alternating[0]), std::bit_cast<uint32_t>(first.read_cubic(a)));
        ASSERT_EQ(std::bit_cast<uint32_t>(alternating[1]), std::bit_cast<uint32_t>(second.read_cubic(b)));
        ASSERT_EQ(std::bit_cast<uint32_t>(alternating[2]), std::bit_cast<uint32_t>(first.read_cubic(b)));
        ASSERT_EQ(std::bit_cast<uint32_t>(alternating[3]), std::bit_cast<uint32_t>(second.read_cubic(a)));
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
