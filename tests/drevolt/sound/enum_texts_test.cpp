/*
 * Checks the three texts an enum value can have: the name, the display name and the stable id.
 * Some are pinned one by one, some as a joined list in enum order, and a generic check walks the
 * values of each listed enum. Only the name is read back, through enum_from_name.
 */
#include "drevolt/sound/enum_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/organ_enums.h"

namespace drevolt {
namespace {

// These run at compile time, so they also prove that the texts and the lookup work in constant
// expressions.
static_assert(name(DelayMode::PingPong) == "PingPong");
static_assert(display_name(DelayMode::PingPong) == "Ping-Pong");
static_assert(enum_from_name<BassLevel>("Mf") == BassLevel::Mf);

TEST(EnumTexts, SoundFormatNamesDifferFromDisplayNamesOnlyForDelayMode) {
  EXPECT_EQ(display_name(DelayMode::Bbd), "BBD");
  EXPECT_EQ(name(DelayMode::Bbd), "Bbd");
  EXPECT_EQ(stable_id(DelayMode::Bbd), "bbd");
  EXPECT_EQ(name(OrganModel::Compact), "Compact");
  EXPECT_EQ(stable_id(OrganModel::Compact), "compact");
  EXPECT_EQ(stable_id(LfoShape::Triangle), "tri");
  EXPECT_EQ(stable_id(FxFilterMode::Notch), "notch");
  EXPECT_EQ(name(RotarySpeed::Fast), "Fast");
}

// Casts 0 up to variant_count - 1 to the enum, so the enumerators must be numbered from zero
// without gaps.
template <TextEnum Enum>
void expect_well_formed(const char* enum_name) {
  SCOPED_TRACE(enum_name);
  std::set<std::string_view> names, ids;
  for (std::size_t i = 0; i < variant_count<Enum>(); ++i) {
    const Enum value = static_cast<Enum>(i);
    names.insert(name(value));
    ids.insert(stable_id(value));
    EXPECT_EQ(enum_from_name<Enum>(name(value)), value);
  }
  // A set drops duplicates, so two values sharing a name or an id would leave it smaller than the
  // variant count.
  EXPECT_EQ(names.size(), variant_count<Enum>());
  EXPECT_EQ(ids.size(), variant_count<Enum>());
  EXPECT_EQ(enum_from_name<Enum>(""), std::nullopt);
}

TEST(EnumTexts, NamesAndIdsAreUniqueAndNamesReadBack) {
  expect_well_formed<OrganModel>("OrganModel");
  expect_well_formed<BassLevel>("BassLevel");
  expect_well_formed<FxFilterMode>("FxFilterMode");
  expect_well_formed<DistortionShape>("DistortionShape");
  expect_well_formed<LfoShape>("LfoShape");
  expect_well_formed<DelayMode>("DelayMode");
  expect_well_formed<ReverbType>("ReverbType");
  expect_well_formed<RotarySpeed>("RotarySpeed");
}

// Lists the texts of an enum in numeric order, so one comparison covers both wording and order.
// The caller names Enum explicitly, which lets the compiler choose the right overload of name,
// display_name or stable_id for the pointer.
template <TextEnum Enum>
std::string joined(std::string_view (*text)(Enum)) {
  std::string all;
  for (std::size_t i = 0; i < variant_count<Enum>(); ++i) {
    if (i > 0) all += '|';
    all += text(static_cast<Enum>(i));
  }
  return all;
}

// Stable ids are written into saved states: a change here breaks every saved project.
TEST(EnumTexts, StableIdsAndDisplayNames) {
  EXPECT_EQ(joined<OrganModel>(stable_id), "continental|compact");
  EXPECT_EQ(joined<BassLevel>(stable_id), "p|mf|f");
  EXPECT_EQ(joined<FxFilterMode>(stable_id), "lp|hp|bp|notch");
  EXPECT_EQ(joined<DistortionShape>(stable_id), "soft|hard|fold");
  EXPECT_EQ(joined<LfoShape>(stable_id), "sine|tri");
  EXPECT_EQ(joined<DelayMode>(stable_id), "digital|pingpong|tape|bbd");
  EXPECT_EQ(joined<ReverbType>(stable_id), "room|hall|plate");
  EXPECT_EQ(joined<RotarySpeed>(stable_id), "stop|slow|fast");
  EXPECT_EQ(joined<DelayMode>(display_name), "Digital|Ping-Pong|Tape|BBD");
  EXPECT_EQ(joined<DelayMode>(name), "Digital|PingPong|Tape|Bbd");
  EXPECT_EQ(joined<FxFilterMode>(display_name), "Lowpass|Highpass|Bandpass|Notch");
  EXPECT_EQ(joined<BassLevel>(display_name), "P|Mf|F");
  EXPECT_EQ(joined<LfoShape>(display_name), "Sine|Triangle");
}

// "compact" is a stable id and "Ping-Pong" a display name; the lookup takes neither, since the
// names are "Compact" and "PingPong".
TEST(EnumTexts, NameLookupIsCaseSensitive) {
  EXPECT_EQ(enum_from_name<OrganModel>("compact"), std::nullopt);
  EXPECT_EQ(enum_from_name<DelayMode>("Ping-Pong"), std::nullopt);
}

}  // namespace
}  // namespace drevolt
