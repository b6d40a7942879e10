// Every vector path the processor runs renders the reverb's bits on SSE2: each type in turn and
// changed mid-tail, over long random input broken by silence, NaN, infinities, subnormal and huge
// samples, and the room and hall networks fed non-finite input directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "drevolt/effects/reverb/reverb.h"
#include "drevolt/random.h"
#include "tests/drevolt/effects/reverb/built_network.h"
#include "tests/support/float_values.h"
#include "tests/support/vector_paths.h"

namespace drevolt {
namespace {

using test_support::bits;
using test_support::kInf;
using test_support::kNaN;

constexpr uint32_t kSeed = 0x5EED1234u;
constexpr std::size_t kSegment = 4000;
constexpr std::array<ReverbType, 4> kTypeTurns = {ReverbType::Room, ReverbType::Hall, ReverbType::Plate,
                                                  ReverbType::Room};

struct PathDraws {
  uint32_t state = kSeed;
  float unit() { return unit_from_draw(state = xorshift32(state)); }
  float signed_unit() { return 2.0f * unit() - 1.0f; }
};

// Noise, except in every third segment's second half (silence, where the tails ring on alone),
// with single non-finite, subnormal and huge samples on the way.
float input_at(std::size_t n, PathDraws& draws) {
  if ((n / kSegment) % 3 == 2 && n % kSegment >= kSegment / 2) return 0.0f;
  if (n % 997 == 0) return kNaN;
  if (n % 1499 == 0) return -kInf;
  if (n % 2003 == 0) return 1e30f;
  if (n % 2503 == 0) return std::numeric_limits<float>::denorm_min();
  return draws.signed_unit();
}

void append_frame(std::vector<uint32_t>& out, StereoFrame frame) {
  out.push_back(bits(frame.left));
  out.push_back(bits(frame.right));
}

// Some sample is not zero, and none is NaN or infinite.
void expect_finite_signal(const std::vector<uint32_t>& out) {
  const auto finite = [](uint32_t b) { return (b & 0x7F800000u) != 0x7F800000u; };
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), finite));
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](uint32_t b) { return (b & 0x7FFFFFFFu) != 0; }));
}

std::vector<uint32_t> render_reverb(VectorPath path, float rate) {
  Reverb reverb(rate);
  reverb.set_vector_path(path);
  EXPECT_EQ(reverb.vector_path(), path);
  reverb.set_predelay(0.01f);
  PathDraws draws;
  ReverbSettings settings;
  std::vector<uint32_t> out;
  for (std::size_t n = 0; n < 12 * kSegment; ++n) {
    if (n % kSegment == 0) {
      settings = {kTypeTurns[(n / kSegment) % kTypeTurns.size()], draws.unit(), draws.unit(), draws.unit()};
    }
    const float left = input_at(n, draws);
    append_frame(out, reverb.process(settings, left, input_at(n + 7, draws)));
  }
  for (float state : reverb.room().damping_states) out.push_back(bits(state));
  for (float state : reverb.hall().damping_states) out.push_back(bits(state));
  return out;
}

TEST(ReverbVectorPaths, EveryPathRendersTheBitsOfSse2ThroughEveryTypeAndChange) {
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  for (float rate : {44100.0f, 96000.0f}) {
    SCOPED_TRACE(rate);
    const std::vector<uint32_t> reference = render_reverb(VectorPath::kSse2, rate);
    expect_finite_signal(reference);
    for (VectorPath path : test_support::supported_vector_paths()) {
      SCOPED_TRACE(vector_path_name(path));
      EXPECT_TRUE(render_reverb(path, rate) == reference);
    }
  }
}

// NaN and infinities straight into a network, which the reverb's own input check would stop.
template <class Network>
std::vector<uint32_t> render_network(VectorPath path) {
  BuiltNetwork<Network> built(48000.0f);
  built.network.set_vector_path(path);
  built.network.set_decay(2.0f, 0.3f, 48000.0f);
  PathDraws draws;
  std::vector<uint32_t> out;
  for (std::size_t n = 0; n < 20000; ++n) {
    const float left = n % 101 == 0 ? kNaN : draws.signed_unit();
    const float right = n % 103 == 0 ? kInf : draws.signed_unit();
    append_frame(out, built.network.process(left, right));
  }
  return out;
}

template <class Network>
void expect_non_finite_input_flushed_on_every_path() {
  const std::vector<uint32_t> reference = render_network<Network>(VectorPath::kSse2);
  expect_finite_signal(reference);
  for (VectorPath path : test_support::supported_vector_paths()) {
    SCOPED_TRACE(vector_path_name(path));
    EXPECT_TRUE(render_network<Network>(path) == reference);
  }
}

TEST(ReverbVectorPaths, NetworksFlushNonFiniteInputOnEveryPath) {
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  {
    SCOPED_TRACE("room");
    expect_non_finite_input_flushed_on_every_path<RoomNetwork>();
  }
  {
    SCOPED_TRACE("hall");
    expect_non_finite_input_flushed_on_every_path<HallNetwork>();
  }
}

}  // namespace
}  // namespace drevolt
