/*
 * Checks the keyed sections from key press to busbar output. A press or release triggers each
 * row's contact, which draws its timing from the section's random state and joins the active list;
 * advance_contacts then moves the listed contacts until they rest, and busbar_sums weighs the
 * tones by the resulting cell sums. The random state is deterministic, so several tests pin exact
 * states or count draws, and a change in the number or order of draws shows up here.
 */
#include "drevolt/synthesis/busbar/manual_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "drevolt/synthesis/busbar/contact_maps.h"
#include "drevolt/synthesis/busbar/manual_sections.h"

namespace drevolt {
namespace {

constexpr float kManualDt = 1.0f / 48000.0f;
// The first value is the click amount. The other two bound the key travel in seconds: about 0.5 ms
// at velocity 1 and 4 ms at velocity 0.
constexpr ContactTiming kNoClick{0.0f, 0.0005f, 0.004f};
constexpr ContactTiming kFullClick{1.0f, 0.0005f, 0.004f};

// Predicts the random state after a known number of draws, so a test can check how many numbers an
// action used without knowing what they were used for.
uint32_t draws(uint32_t state, int count) {
  for (int i = 0; i < count; ++i) state = xorshift32(state);
  return state;
}

// Advances until nothing moves; returns the samples it took.
template <typename Section>
int settle(Section& section) {
  // The limit of 48000 samples, one second, ends the loop even if a contact never comes to rest. A
  // caller that cares compares the returned count with it.
  int samples = 0;
  while (!section.active().empty() && samples < 48000) {
    section.advance_contacts(kManualDt);
    ++samples;
  }
  return samples;
}

TEST(ManualSections, BuildConstantsOfTheThreeSections) {
  const ContinentalManual continental;
  const CompactManual manual;
  const CompactBass bass;
  // The three sections start from different random states, so their contacts don't share one
  // timing sequence. Each later trigger continues from here, so another starting state changes the
  // timing of everything played.
  EXPECT_EQ(continental.rng_state(), 0x77E151CAu);
  EXPECT_EQ(manual.rng_state(), 0x850F525Eu);
  EXPECT_EQ(bass.rng_state(), 0x47D0F8E7u);
  EXPECT_EQ(continental.rows(), 4u);
  EXPECT_EQ(manual.rows(), 3u);
  EXPECT_EQ(bass.rows(), 1u);
  EXPECT_EQ(continental.contacts().size(), 61u * 4);
  EXPECT_EQ(manual.contacts().size(), 49u * 3);
  EXPECT_EQ(bass.contacts().size(), 12u);
  // Contacts are stored key by key, at key * rows + row, so these are the first three rows of key
  // 0.
  EXPECT_FLOAT_EQ(continental.contacts()[0].travel_fraction, 0.71891820f);
  EXPECT_FLOAT_EQ(continental.contacts()[1].travel_fraction, 0.81981850f);
  EXPECT_FLOAT_EQ(continental.contacts()[2].travel_fraction, 0.60435748f);
  for (const KeyContact& c : continental.contacts()) {
    EXPECT_EQ(c.level, 0.0f);
    EXPECT_TRUE(c.travelled);
    EXPECT_FALSE(c.listed);
    EXPECT_EQ(c.time_constant, 0.003f);
    EXPECT_GE(c.travel_fraction, 0.0f);
    EXPECT_LE(c.travel_fraction, 1.0f);
  }
  EXPECT_TRUE(continental.active().empty());
  EXPECT_EQ(continental.coeff_cache().coefficient, 1.0f);
}

TEST(ManualSections, FirstTriggerOfTheContinental) {
  ContinentalManual continental;
  continental.trigger_contact(0, 0, true, 1.0f, kNoClick);
  EXPECT_EQ(continental.rng_state(), 0xA9C1B3D7u);
  const KeyContact& contact = continental.contacts()[0];
  // The key travel times the contact's own fraction: 0.0003524 / 0.7189 is about 0.00049 s, the
  // 0.5 ms of velocity 1 with a jitter of about -2 %.
  EXPECT_NEAR(contact.travel_delay, 0.0003524f, 5e-8f);
  EXPECT_EQ(contact.bounce_count, 0);
  EXPECT_EQ(contact.bounce_depth, 0.0f);
  EXPECT_TRUE(contact.closing);
  EXPECT_FALSE(contact.travelled);
  EXPECT_TRUE(contact.listed);
  ASSERT_EQ(continental.active().size(), 1u);
  EXPECT_EQ(continental.active()[0], 0);
}

TEST(ManualKeys, RowsRequestedAreClampedTo1Through16) {
  struct Case {
    std::size_t requested, rows;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{16, 16}, Case{20, 16}}) {
    SCOPED_TRACE(c.requested);
    // The row count is a constructor argument here, unlike in the three named sections. A request
    // for 0 still gives one row, and 20 gives 16 rows and 61 * 16 = 976 contacts.
    const ManualKeys<61, 7> section(key_contacts, ContinentalManual::kTag, c.requested);
    EXPECT_EQ(section.rows(), c.rows);
    EXPECT_EQ(section.contacts().size(), 61 * c.rows);
  }
}

TEST(ManualKeys, TapListIsSortedIntoContiguousCells) {
  const ContinentalManual continental;
  // Seven taps per key, but the top key has no n + 36 tone.
  EXPECT_EQ(continental.tap_list().size(), 61u * 7 - 1);
  EXPECT_EQ(continental.contact_taps()[60 * 4 + 3].count, 3);
  std::size_t covered = 0;
  for (std::size_t b = 0; b < 7; ++b) {
    for (std::size_t t = 0; t < kToneSlots; ++t) {
      const BusbarCell& cell = continental.cell(b, t);
      if (cell.count > 0) {
        // Walking busbar by busbar and tone by tone, each filled cell must begin where the
        // previous one ended. Empty cells are skipped, since their start carries no meaning for
        // this check.
        EXPECT_EQ(cell.first, covered);
      }
      for (std::size_t i = cell.first; i < cell.first + cell.count; ++i) {
        const std::size_t c = continental.tap_list()[i].contact;
        const ContactTaps& taps = continental.contact_taps()[c];
        // The reverse look-up: a contact listed under a cell must itself have a tap with that
        // busbar and tone. Together with the total below, this ties the sorted list to the
        // per-contact taps.
        const bool feeds =
            std::any_of(taps.taps.begin(), taps.taps.begin() + taps.count,
                        [&](const ContactTap& tap) { return tap.busbar == b && tap.tone_slot == t; });
        EXPECT_TRUE(feeds) << "cell " << b << "/" << t << " lists contact " << c;
      }
      covered += cell.count;
    }
  }
  EXPECT_EQ(covered, continental.tap_list().size());
  // A cell is one (busbar, tone): only note 60 puts tone 84 on busbar 4 (its n + 24).
  EXPECT_EQ(continental.cell(4, *key_to_generator(kToneGeneratorConfig, 84)).count, 1);
  // Tone 72 reaches busbar 2 from note 60 (4') only, and busbar 1 from note 72 (8') only.
  EXPECT_EQ(continental.cell(2, *key_to_generator(kToneGeneratorConfig, 72)).count, 1);
}

TEST(ManualKeys, TriggerDrawsTwoValuesWithoutClickAndMoreWithBounces) {
  // A click amount of 0.01 is still too small to cause bounces, so it uses the same two draws as
  // no click at all.
  for (float click : {0.0f, 0.01f}) {
    SCOPED_TRACE(click);
    ContinentalManual section;
    const uint32_t before = section.rng_state();
    section.trigger_contact(3, 1, true, 0.7f, {click, 0.0005f, 0.004f});
    EXPECT_EQ(section.rng_state(), draws(before, 2));
    EXPECT_EQ(section.contacts()[13].bounce_count, 0);
  }
  ContinentalManual section;
  // Repeated because the number of bounces is itself random. The contact is never advanced in
  // between, so each trigger also hits one that is already on the active list.
  for (int i = 0; i < 20; ++i) {
    const uint32_t before = section.rng_state();
    section.trigger_contact(5, 2, true, 1.0f, kFullClick);
    const KeyContact& contact = section.contacts()[22];
    SCOPED_TRACE(i);
    // One draw more than without click, then two for each bounce: a contact with three bounces
    // uses 3 + 2 * 3 = 9.
    EXPECT_EQ(section.rng_state(), draws(before, 3 + 2 * contact.bounce_count));
    EXPECT_LE(contact.bounce_count, 3);
    EXPECT_GE(contact.bounce_depth, 0.5f);
    EXPECT_LE(contact.bounce_depth, 1.0f);
    EXPECT_NEAR(contact.time_constant, 0.000045f, 1e-9f);
    for (std::size_t w = 0; w < 3; ++w) {
      const BounceWindow& window = contact.bounce_windows[w];
      // Windows past the count must be zeroed, so nothing remains from an earlier trigger of the
      // same contact that had more bounces.
      if (w >= contact.bounce_count) {
        EXPECT_EQ(window.start, 0.0f);
        EXPECT_EQ(window.end, 0.0f);
        continue;
      }
      EXPECT_LE(window.start, 0.0011f);
      // A bounce lasts 0.03 to 0.4 ms. The small margin absorbs the rounding of the subtraction.
      EXPECT_GE(window.end - window.start, 0.00003f - 1e-9f);
      EXPECT_LE(window.end - window.start, 0.0004f + 1e-9f);
    }
  }
  EXPECT_EQ(section.active().size(), 1u);  // listed once however often it is triggered
}

TEST(ManualKeys, ReleaseIsFasterAndBouncesHalfAsDeep) {
  ContinentalManual section;
  section.press_key(7, 0.0f, kFullClick);
  // Dividing by the contact's own fraction leaves the travel of the key as a whole, jitter
  // included. Index 28 is key 7, row 0.
  const float press_delay = section.contacts()[28].travel_delay / section.contacts()[28].travel_fraction;
  EXPECT_NEAR(press_delay, 0.004f, 0.0004f + 1e-7f);  // slow travel, +-10 % jitter
  section.release_key(7, kFullClick);
  const KeyContact& contact = section.contacts()[28];
  EXPECT_FALSE(contact.closing);
  // The expected 1.125 ms is half the mean of the two travel limits: (0.5 + 4) / 2 = 2.25 ms,
  // halved. The tolerance is again 10 % of jitter.
  EXPECT_NEAR(contact.travel_delay / contact.travel_fraction, 0.001125f, 0.0001125f + 1e-7f);
  EXPECT_GE(contact.bounce_depth, 0.25f);
  EXPECT_LE(contact.bounce_depth, 0.5f);
}

TEST(ManualKeys, TriggerBeyondTheSectionOnlyAdvancesTheRandomState) {
  CompactBass bass;
  const uint32_t before = bass.rng_state();
  // The bass has keys 0 to 11. The two draws are made before the key is rejected, so a bad trigger
  // still shifts the timing of later ones, unlike press_key, which ignores such a key without
  // drawing.
  bass.trigger_contact(12, 0, true, 1.0f, kNoClick);
  EXPECT_EQ(bass.rng_state(), draws(before, 2));
  EXPECT_TRUE(bass.active().empty());
}

TEST(ManualKeys, PressOfADownKeyAndReleaseOfAnUpKeyDoNothing) {
  ContinentalManual section;
  section.press_key(10, 0.8f, kFullClick);
  const uint32_t state = section.rng_state();
  // A copy, not a reference, so the second press cannot alter the value it is compared with.
  const KeyContact first = section.contacts()[40];
  section.press_key(10, 0.2f, kFullClick);
  EXPECT_EQ(section.rng_state(), state);
  EXPECT_EQ(section.contacts()[40].travel_delay, first.travel_delay);
  EXPECT_EQ(section.held_count(), 1u);

  section.release_key(11, kFullClick);
  // Key 61 is one past the top key; neither its press nor its release may draw a number or change
  // the held count.
  section.press_key(61, 1.0f, kFullClick);
  section.release_key(61, kFullClick);
  EXPECT_EQ(section.rng_state(), state);
  EXPECT_EQ(section.held_count(), 1u);
  EXPECT_TRUE(section.is_held(10));

  section.release_key(10, kFullClick);
  EXPECT_EQ(section.held_count(), 0u);
  EXPECT_FALSE(section.is_held(10));
  EXPECT_NE(section.rng_state(), state);
}

TEST(ManualKeys, ContactsSettleAndLeaveTheActiveList) {
  for (const ContactTiming& timing : {kNoClick, kFullClick}) {
    SCOPED_TRACE(timing.click_amount);
    ContinentalManual section;
    section.press_key(24, 1.0f, timing);
    EXPECT_EQ(section.active().size(), 4u);
    const int samples = settle(section);
    EXPECT_LT(samples, 48000);
    // 1.6 ms is 76.8 samples at this rate, the least time a contact needs before it may rest, with
    // its travel on top.
    EXPECT_GT(samples, 0.0016f / kManualDt);
    for (std::size_t row = 0; row < 4; ++row) {
      const KeyContact& contact = section.contacts()[24 * 4 + row];
      EXPECT_EQ(contact.level, 1.0f);
      EXPECT_FALSE(contact.listed);
    }
    const auto slot = [](int note) { return *key_to_generator(kToneGeneratorConfig, note); };
    EXPECT_EQ(section.cell_sum(1, slot(60)), 1.0f);
    EXPECT_EQ(section.cell_sum(6, slot(96)), 1.0f);

    section.release_key(24, timing);
    settle(section);
    // Exactly zero: an opened contact may leave no rounding residue in its cell, or a released key
    // would keep sounding faintly.
    EXPECT_EQ(section.cell_sum(1, slot(60)), 0.0f);
    EXPECT_EQ(section.contacts()[24 * 4 + 3].level, 0.0f);
    // The cache remembers the sample period its coefficient was made for.
    EXPECT_EQ(section.coeff_cache().sample_period, kManualDt);
  }
}

TEST(ManualKeys, BusbarSumsGateTheKeysTonesOntoTheirBusbars) {
  std::array<float, kToneSlots> tones;
  // With the slot number as its value, a tone's contribution shows which slot reached a busbar.
  // The sums are small whole numbers, so float equality is exact.
  std::iota(tones.begin(), tones.end(), 0.0f);  // each slot reads its own number
  ContinentalManual section;
  EXPECT_EQ(section.busbar_sums(tones), (std::array<float, 7>{}));
  section.press_key(24, 1.0f, kNoClick);  // note 60
  settle(section);
  const auto slot = [](int note) {
    return static_cast<float>(*key_to_generator(kToneGeneratorConfig, note));
  };
  const std::array<float, 7> expected = {slot(48), slot(60), slot(72), slot(79),
                                         slot(84), slot(88), slot(96)};
  EXPECT_EQ(section.busbar_sums(tones), expected);

  section.press_key(36, 1.0f, kNoClick);  // note 72: its 8' shares slot 49 with note 60's 4'
  settle(section);
  const auto sums = section.busbar_sums(tones);
  // Busbar 1 now carries the 8' of both keys, and busbar 2 the 4' of both.
  EXPECT_EQ(sums[1], slot(60) + slot(72));
  EXPECT_EQ(sums[2], slot(72) + slot(84));
}

// The busbar sums are the cell sums times the tones added busbar by busbar in rising tone
// order, exactly; checked on every section while the contacts are mid-flight, with every
// `key_step`-th key pressed: a few keys leave most tones silent, many keys few.
template <typename Section>
void expect_sums_in_tone_order(std::size_t key_step) {
  Section section;
  std::array<float, kToneSlots> tones;
  // Uneven values of both signs make the rounded sum depend on the order of addition, so a
  // different order is likely to fail the exact comparison below.
  for (std::size_t t = 0; t < kToneSlots; ++t) tones[t] = std::sin(0.7f * static_cast<float>(t) + 0.3f);
  for (std::size_t key = 0; key < Section::kKeys; key += key_step) section.press_key(key, 0.6f, kFullClick);
  for (int sample = 0; sample < 80; ++sample) {
    section.advance_contacts(kManualDt);
    const auto sums = section.busbar_sums(tones);
    for (std::size_t b = 0; b < Section::kBusbars; ++b) {
      float expected = 0.0f;
      // Silent cells add only zero here, which leaves the sum unchanged, so busbar_sums may skip
      // them and still match bit for bit.
      for (std::size_t t = 0; t < kToneSlots; ++t) expected += section.cell_sum(b, t) * tones[t];
      SCOPED_TRACE(sample);
      SCOPED_TRACE(b);
      EXPECT_EQ(sums[b], expected);
    }
  }
  // Guards against an empty pass: if no contact had moved, both sides would have been zero
  // throughout.
  EXPECT_NE(section.busbar_sums(tones)[0], 0.0f);  // the contacts did move
}

TEST(ManualKeys, BusbarSumsAddEachBusbarInToneOrder) {
  // A step of 1 presses all the keys of a section; a step of 11 presses six on the Continental and
  // only keys 0 and 11 on the bass.
  for (std::size_t key_step : {1u, 3u, 11u}) {
    SCOPED_TRACE(key_step);
    expect_sums_in_tone_order<ContinentalManual>(key_step);
    expect_sums_in_tone_order<CompactManual>(key_step);
    expect_sums_in_tone_order<CompactBass>(key_step);
  }
}

TEST(ManualKeys, ClearSilencesAtOnceAndKeepsTheRandomState) {
  ContinentalManual section;
  section.press_key(30, 1.0f, kFullClick);
  section.press_key(31, 1.0f, kFullClick);
  // About 4.2 ms, longer than the travel at velocity 1 plus the 1.6 ms rest, so the contacts are
  // closed and there is sound for clear to remove.
  for (int i = 0; i < 200; ++i) section.advance_contacts(kManualDt);
  const uint32_t state = section.rng_state();
  const ContactCoeffCache cache = section.coeff_cache();
  section.clear();
  EXPECT_EQ(section.held_count(), 0u);
  EXPECT_FALSE(section.is_held(30));
  EXPECT_TRUE(section.active().empty());
  EXPECT_EQ(section.rng_state(), state);
  // The coefficient does not depend on which keys are down, so clear leaves it in place.
  EXPECT_EQ(section.coeff_cache().coefficient, cache.coefficient);
  for (const KeyContact& c : section.contacts()) {
    EXPECT_EQ(c.level, 0.0f);
    EXPECT_TRUE(c.travelled);
    EXPECT_FALSE(c.listed);
  }
  for (std::size_t b = 0; b < 7; ++b)
    for (std::size_t t = 0; t < kToneSlots; ++t) EXPECT_EQ(section.cell_sum(b, t), 0.0f);
  std::array<float, kToneSlots> tones;
  tones.fill(1.0f);
  EXPECT_EQ(section.busbar_sums(tones), (std::array<float, 7>{}));

  // The held key is up, so it can be pressed again, and it starts from silence.
  section.press_key(30, 1.0f, kFullClick);
  EXPECT_EQ(section.held_count(), 1u);
  section.advance_contacts(kManualDt);
  EXPECT_EQ(section.busbar_sums(tones)[1], 0.0f);  // still travelling
}

TEST(ManualKeys, SamePlayingRepeatsBitForBit) {
  const auto play = [] {
    CompactManual section;
    std::vector<float> levels;
    for (int i = 0; i < 3000; ++i) {
      // Ten keys, 0 to 45 in steps of five, each held for 150 samples before its release. Every
      // run builds a new section, so both start from the same random state.
      if (i % 300 == 0) section.press_key(static_cast<std::size_t>(i / 300 * 5), 0.6f, kFullClick);
      if (i % 300 == 150) section.release_key(static_cast<std::size_t>(i / 300 * 5), kFullClick);
      section.advance_contacts(kManualDt);
      for (const KeyContact& c : section.contacts()) levels.push_back(c.level);
    }
    return levels;
  };
  // Compares each of the 147 contact levels at all 3000 samples with no tolerance.
  EXPECT_EQ(play(), play());
}

}  // namespace
}  // namespace drevolt
