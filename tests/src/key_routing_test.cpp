#include "src/key_routing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornikel {
namespace {

using drevolt::OrganModel;

constexpr KeySlot continental(uint64_t key) { return {KeySlot::kContinental, KeySlot::kManual, key}; }
constexpr KeySlot compact(uint64_t key) { return {KeySlot::kCompact, KeySlot::kManual, key}; }
constexpr KeySlot bass(uint64_t key) { return {KeySlot::kCompact, KeySlot::kBass, key}; }

TEST(RouteNoteTest, ModelAndOctaveChooseTheKey) {
  struct Case {
    OrganModel model;
    int octave;
    uint8_t note;
    std::optional<KeySlot> key;
  };
  // The note is shifted by 12 per octave and must then lie in 36 to 96. The Continental counts
  // keys from 36: note 72 at +2 becomes 96, key 60. The Compact splits the range at 48: note 59 at
  // -1 becomes 47, bass key 11, while note 60 becomes 48, manual key 0.
  const Case cases[] = {
      {OrganModel::Continental, 0, 36, continental(0)},  {OrganModel::Continental, 0, 96, continental(60)},
      {OrganModel::Continental, 0, 35, std::nullopt},    {OrganModel::Continental, 0, 97, std::nullopt},
      {OrganModel::Continental, 2, 72, continental(60)}, {OrganModel::Continental, 2, 12, continental(0)},
      {OrganModel::Continental, 2, 11, std::nullopt},    {OrganModel::Continental, -2, 120, continental(60)},
      {OrganModel::Continental, 7, 72, continental(60)},  // the shift is clamped to -2..2
      {OrganModel::Continental, -9, 60, continental(0)},  {OrganModel::Continental, 1, 48, continental(24)},
      {OrganModel::Compact, 0, 35, std::nullopt},         {OrganModel::Compact, 0, 36, bass(0)},
      {OrganModel::Compact, 0, 47, bass(11)},             {OrganModel::Compact, 0, 48, compact(0)},
      {OrganModel::Compact, 0, 96, compact(48)},          {OrganModel::Compact, 0, 97, std::nullopt},
      {OrganModel::Compact, -1, 59, bass(11)},            {OrganModel::Compact, -1, 60, compact(0)},
      {OrganModel::Compact, -2, 255, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.model)) + " octave " + std::to_string(c.octave) + " note " +
                 std::to_string(c.note));
    EXPECT_EQ(route_note(c.note, {c.model, c.octave}), c.key);
  }
}

// Records what the routing asks of the sections.
class RecordingSections final : public SectionKeys {
 public:
  struct Call {
    bool press;
    KeySlot key;
    float velocity;
    bool operator==(const Call&) const = default;
  };
  void press(const KeySlot& key, float velocity) override { calls.push_back({true, key, velocity}); }
  // A release carries no velocity, so a fixed 0 is recorded to let whole calls be compared.
  void release(const KeySlot& key) override { calls.push_back({false, key, 0.0f}); }
  std::vector<Call> calls;
};

using Call = RecordingSections::Call;

class KeyRoutingTest : public ::testing::Test {
 protected:
  // Model and octave are passed with each press, as the settings in force at that moment; off()
  // takes neither, because a release must not depend on them.
  void on(uint8_t note, int octave = 0, OrganModel model = OrganModel::Continental, float velocity = 0.7f) {
    note_on(routing_, {model, octave}, note, velocity);
  }
  void off(uint8_t note) { note_off(routing_, note); }

  KeySlots slots_{};
  HeldNotes held_;
  RecordingSections sections_;
  // Declared last because members are initialised in declaration order and the routing is built
  // from the three above. It works on these very objects, which is why the tests can read its
  // effects from them.
  KeyRouting routing_{slots_, held_, sections_};
};

TEST_F(KeyRoutingTest, NoteOnPressesItsKeyAndNoteOffReleasesIt) {
  on(60, 0, OrganModel::Continental, 0.9f);
  EXPECT_EQ(slots_[60], continental(24));
  EXPECT_TRUE(held_.is_set(60));
  off(60);
  EXPECT_TRUE(slots_[60].is_free());
  EXPECT_FALSE(held_.is_set(60));
  EXPECT_EQ(sections_.calls, (std::vector<Call>{{true, continental(24), 0.9f}, {false, continental(24), 0.0f}}));
}

TEST_F(KeyRoutingTest, NotePressedAgainReleasesAndPressesItsKeyAgain) {
  on(60);
  on(60);
  // The release comes between the two presses, so the sections never see a second press of a key
  // that this same note still holds.
  EXPECT_EQ(sections_.calls, (std::vector<Call>{{true, continental(24), 0.7f},
                                                {false, continental(24), 0.0f},
                                                {true, continental(24), 0.7f}}));
  EXPECT_TRUE(held_.is_set(60));
}

// 60 at octave 0 and 48 at +1 both press Continental key 24: it stays down until both are up,
// and each release clears its own note's bit.
TEST_F(KeyRoutingTest, TwoNotesOnOneKeyReleaseItWithTheSecond) {
  on(60, 0);
  on(48, 1);
  off(60);
  EXPECT_FALSE(held_.is_set(60));
  EXPECT_TRUE(held_.is_set(48));
  EXPECT_EQ(sections_.calls.size(), 2u);  // two presses, no release yet
  off(48);
  EXPECT_FALSE(held_.is_set(48));
  EXPECT_EQ(sections_.calls.back(), (Call{false, continental(24), 0.0f}));
  EXPECT_EQ(sections_.calls.size(), 3u);
}

TEST_F(KeyRoutingTest, ReleaseFindsTheKeyPressedBeforeTheOctaveOrModelMoved) {
  on(60, 0);
  // Compact note 50 lies 2 above the split at 48, hence manual key 2 in the release below.
  on(50, 0, OrganModel::Compact);
  sections_.calls.clear();
  off(60);  // the octave is +1 and the model Compact by now: neither matters to a release
  off(50);
  EXPECT_EQ(sections_.calls, (std::vector<Call>{{false, continental(24), 0.0f}, {false, compact(2), 0.0f}}));
}

TEST_F(KeyRoutingTest, CompactSectionsAreTrackedApart) {
  on(47, 0, OrganModel::Compact);
  // 59 - 12 = 47, the same shifted note as the press before, so two slots now hold one bass key.
  on(59, -1, OrganModel::Compact);  // bass key 11 as well
  on(48, 0, OrganModel::Compact);
  EXPECT_EQ(slots_[47], bass(11));
  EXPECT_EQ(slots_[59], bass(11));
  EXPECT_EQ(slots_[48], compact(0));
  sections_.calls.clear();
  off(47);
  // Note 59 still holds bass key 11, so the first release must not reach the sections.
  EXPECT_TRUE(sections_.calls.empty());
  off(59);
  off(48);
  EXPECT_EQ(sections_.calls, (std::vector<Call>{{false, bass(11), 0.0f}, {false, compact(0), 0.0f}}));
}

// Without a key for it, a note-on changes nothing at all: the slot keeps the key it held.
TEST_F(KeyRoutingTest, NoteOnWithoutAKeyLeavesItsSlotAlone) {
  // 97 - 12 = 85, and 85 - 36 = 49. Without the shift, 97 would be key 61, one past the top key
  // 60.
  on(97, -1);  // key 49
  sections_.calls.clear();
  on(97, 0);  // out of range now
  EXPECT_TRUE(sections_.calls.empty());
  EXPECT_EQ(slots_[97], continental(49));
  EXPECT_TRUE(held_.is_set(97));
  off(97);
  EXPECT_EQ(sections_.calls, (std::vector<Call>{{false, continental(49), 0.0f}}));
}

TEST_F(KeyRoutingTest, NoteOffOfAFreeSlotReleasesNothingAndClearsTheBit) {
  // Sets the bit directly, without a press, so that the slot is free while the note counts as
  // held.
  held_.set(70);
  off(70);
  EXPECT_TRUE(sections_.calls.empty());
  EXPECT_FALSE(held_.is_set(70));
  off(200);  // ignored
  EXPECT_TRUE(sections_.calls.empty());
}

TEST_F(KeyRoutingTest, FreeingAllSlotsClearsTheBitsOfTheNotesThatHeldKeys) {
  on(60);
  on(72);
  held_.set(5);  // a bit without a slot is not a slot's to clear
  sections_.calls.clear();
  free_key_slots(slots_, held_);
  EXPECT_EQ(slots_, KeySlots{});
  EXPECT_FALSE(held_.is_set(60));
  EXPECT_FALSE(held_.is_set(72));
  EXPECT_TRUE(held_.is_set(5));
  // Freeing only forgets which notes hold keys: it sends no release, so a caller that needs the
  // keys up has to see to that separately.
  EXPECT_TRUE(sections_.calls.empty());
}

}  // namespace
}  // namespace vornikel
