/*
 * Checks the table of VST3 parameters that stand in for MIDI controllers: the ids are unique, both
 * lookups agree, and proxy_event turns a proxy and its value into the matching note event.
 */
#include "framework/vst3/midi_proxies.h"

#include <gtest/gtest.h>

#include <set>

namespace framework::vst3 {
namespace {

TEST(MidiProxiesTest, IdsAreDistinctAndOutsideTheHostsReservedRange) {
  std::set<abi::ParamID> ids;
  for (const MidiProxy& proxy : midi_proxies()) {
    SCOPED_TRACE(proxy.title);
    // Ids with the top bit set belong to the host.
    EXPECT_EQ(proxy.id & 0x80000000u, 0u);
    EXPECT_TRUE(ids.insert(proxy.id).second);
    // Both lookups give an index into midi_proxies(), and for one proxy they must meet at the same
    // entry.
    EXPECT_EQ(proxy_for_param(proxy.id), proxy_for_controller(proxy.controller));
  }
  EXPECT_FALSE(proxy_for_controller(7).has_value());
  EXPECT_FALSE(proxy_for_param(0).has_value());
}

TEST(MidiProxiesTest, EachProxyStandsForItsEvent) {
  struct Case {
    abi::CtrlNumber controller;
    HostNoteEvent::Kind kind;
  };
  const Case cases[] = {{1, HostNoteEvent::Kind::Controller},   {2, HostNoteEvent::Kind::Controller},
                        {11, HostNoteEvent::Kind::Controller},  {64, HostNoteEvent::Kind::Controller},
                        {120, HostNoteEvent::Kind::Controller}, {123, HostNoteEvent::Kind::Controller},
                        {abi::kAfterTouch, HostNoteEvent::Kind::ChannelPressure},
                        {abi::kPitchBend, HostNoteEvent::Kind::PitchBend}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    const auto index = proxy_for_controller(c.controller);
    ASSERT_TRUE(index.has_value());
    const HostNoteEvent event = proxy_event(midi_proxies()[*index], 0.625);
    EXPECT_EQ(event.kind, c.kind);
    // 0.625 is exact in both double and float, so the narrowed value can be compared for equality.
    EXPECT_EQ(event.value, 0.625f);
    // Pressure and pitch bend have kinds of their own, so the controller number is compared only
    // for real controllers.
    if (c.kind == HostNoteEvent::Kind::Controller) {
      EXPECT_EQ(event.controller, c.controller);
    }
  }
}

}  // namespace
}  // namespace framework::vst3
