// The routes kept between matrix changes against both slots read in full on every sample.
#include "drevolt/modulation/route_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <map>

namespace drevolt {
namespace {

constexpr float kRouteRate = 48000.0f;

void expect_same_route(const ModRoute& a, const ModRoute& b, uint32_t sample) {
  ASSERT_EQ(std::bit_cast<uint32_t>(a.amount), std::bit_cast<uint32_t>(b.amount)) << "sample " << sample;
  ASSERT_EQ(a.target, b.target) << "sample " << sample;
  ASSERT_EQ(a.via, b.via) << "sample " << sample;
  ASSERT_EQ(a.source, b.source) << "sample " << sample;
  ASSERT_EQ(a.flip, b.flip) << "sample " << sample;
  ASSERT_EQ(a.bypass, b.bypass) << "sample " << sample;
}

using RouteChange = std::function<void(ModMatrixParams&)>;

TEST(RouteReaderTest, GivesTheBitsOfAFullReadOnEverySample) {
  // Overlapping amount glides, a retarget mid-glide, a modulation, a reset mid-glide, changes of
  // source, target, via, flip and bypass, a value equal to the current one and a refused one.
  const std::multimap<uint32_t, RouteChange> changes = {
      {0, [](ModMatrixParams& m) { m.slots[0].amt.set_plain(-0.4f); }},
      {10, [](ModMatrixParams& m) { m.slots[1].amt.set_plain(0.9f); }},
      {300, [](ModMatrixParams& m) { m.slots[0].amt.set_plain(0.2f); }},
      {400, [](ModMatrixParams& m) { m.slots[1].dst.set_plain(3.0f); }},
      {450, [](ModMatrixParams& m) { m.slots[1].amt.set_modulation(0.25f); }},
      {600, [](ModMatrixParams& m) { m.slots[0].amt.request_smoother_reset(); }},
      {900, [](ModMatrixParams& m) { m.slots[0].src.set_plain(2.0f); }},
      {950, [](ModMatrixParams& m) { m.slots[1].via.set_plain(7.0f); }},
      {1000, [](ModMatrixParams& m) { m.slots[0].flip.set_plain(1.0f); }},
      {1100, [](ModMatrixParams& m) { m.slots[1].byp.set_plain(1.0f); }},
      {1500, [](ModMatrixParams& m) { m.slots[0].amt.set_plain(m.slots[0].amt.value()); }},
      {1700, [](ModMatrixParams& m) { m.slots[1].amt.set_plain(std::numeric_limits<float>::quiet_NaN()); }},
      {2500, [](ModMatrixParams& m) { m.slots[1].amt.set_modulation(0.0f); }},
  };
  ModMatrixParams fast;
  ModMatrixParams direct;
  for (ModMatrixParams* matrix : {&fast, &direct}) {
    for (ModSlot& slot : matrix->slots) slot.amt.set_sample_rate(kRouteRate);
  }
  RouteReader reader;
  std::array<ModRoute, 2> before{};
  uint32_t unchanged = 0;
  for (uint32_t sample = 0; sample < 6000; ++sample) {
    for (auto [at, end] = changes.equal_range(sample); at != end; ++at) {
      at->second(fast);
      at->second(direct);
    }
    const std::array<ModRoute, 2> expected = {read_route(direct.slots[0]), read_route(direct.slots[1])};
    const std::array<ModRoute, 2>& routes = reader.next(fast);
    for (std::size_t r = 0; r < routes.size(); ++r) expect_same_route(routes[r], expected[r], sample);
    // Routes the reader calls unchanged are the last sample's.
    if (!reader.changed()) {
      ASSERT_GT(sample, 0u);
      ++unchanged;
      for (std::size_t r = 0; r < routes.size(); ++r) expect_same_route(routes[r], before[r], sample);
    }
    if (HasFatalFailure()) return;
    before = routes;
  }
  EXPECT_GT(unchanged, 0u);
}

// Two matrices built alike have the same change count; the second is still read in full.
TEST(RouteReaderTest, ReadsAnotherMatrixInFull) {
  ModMatrixParams first;
  ModMatrixParams second;
  second.slots[1].dst.set_plain(5.0f);
  first.changes.note();
  ASSERT_EQ(first.changes.count(), second.changes.count());
  RouteReader reader;
  reader.next(first);
  EXPECT_EQ(reader.next(second)[1].target, 5);
}

}  // namespace
}  // namespace drevolt
