/*
 * Checks which tones a key's contact rows tap, and on which busbar, for the Continental, the
 * Compact manual and the Compact bass. Expected taps are written as MIDI notes, and expect_taps
 * turns them into tone slots through the generator's own key lookup.
 */
#include "drevolt/synthesis/busbar/contact_maps.h"

#include <gtest/gtest.h>

#include <vector>

#include "drevolt/synthesis/busbar/tone_generator_config.h"

namespace drevolt {
namespace {

struct Tap {
  int note;
  int busbar;
};

void expect_taps(const ContactTaps& taps, const std::vector<Tap>& expected) {
  ASSERT_EQ(taps.count, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // The lookup result is dereferenced directly, so each expected note must have a tone in the
    // generator.
    EXPECT_EQ(taps.taps[i].tone_slot, *key_to_generator(kToneGeneratorConfig, expected[i].note));
    EXPECT_EQ(taps.taps[i].busbar, expected[i].busbar);
    EXPECT_EQ(taps.taps[i].gain, 1.0f);
  }
}

TEST(ContactMaps, ContinentalRowsTapFootagesAndTheMixture) {
  // Key 24 is MIDI note 60.
  expect_taps(key_contacts(24, 0), {{48, 0}});
  expect_taps(key_contacts(24, 1), {{60, 1}});
  expect_taps(key_contacts(24, 2), {{72, 2}});
  expect_taps(key_contacts(24, 3), {{79, 3}, {84, 4}, {88, 5}, {96, 6}});
  expect_taps(key_contacts(24, 9), {{79, 3}, {84, 4}, {88, 5}, {96, 6}});  // higher rows as row 3
  expect_taps(key_contacts(0, 0), {{24, 0}});                              // note 36: lowest C
}

TEST(ContactMaps, ContinentalTopKeyHasNoFourthMixtureTap) {
  // Key 60 is note 96; its fourth mixture tap would be 96 + 36 = 132.
  expect_taps(key_contacts(60, 3), {{115, 3}, {120, 4}, {124, 5}});
}

TEST(ContactMaps, CompactManualBusbarsAreFootageTimesKeyGroup) {
  struct Case {
    std::size_t key, row;
    int note, busbar;
  };
  // The busbar is row * 4 + key / 12, with the group held at 3 and the row at 2: key 48, row 5
  // gives 2 * 4 + 3 = 11.
  const Case cases[] = {{0, 0, 36, 0},  {11, 1, 59, 4},  {12, 0, 48, 1},   {23, 2, 83, 9}, {24, 1, 72, 6},
                        {35, 0, 71, 2}, {36, 2, 96, 11}, {48, 2, 108, 11}, {48, 0, 84, 3}, {48, 5, 108, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.key << " row " << c.row);
    expect_taps(compact_manual_contacts(c.key, c.row), {{c.note, c.busbar}});
  }
}

TEST(ContactMaps, CompactBassTapsItsOwnToneOnEveryRow) {
  expect_taps(compact_bass_contacts(0, 0), {{36, 0}});
  expect_taps(compact_bass_contacts(11, 3), {{47, 0}});
}

}  // namespace
}  // namespace drevolt
