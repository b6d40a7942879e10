/*
 * Checks the two-slot modulation matrix and the enums behind its pick lists. The parameter listing
 * gives each slot's fields in a fixed order with a numbered suffix, and the slots differ in their
 * default source, target and amount. The enum cases tie the via list to the source list and pin
 * names and ids.
 */
#include "drevolt/params/matrix/mod_matrix_params.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drevolt {
namespace {

TEST(ModMatrixParamsTest, ListsTwoSlotsAsArrayElements) {
  ModMatrixParams matrix;
  const std::vector<framework::ParameterRow> rows = matrix.list_parameters();
  const std::vector<std::string> fields = {"src", "dst", "amt", "via", "flip", "byp"};
  const std::vector<framework::ParameterKind> kinds = {
      framework::ParameterKind::Enum, framework::ParameterKind::Enum, framework::ParameterKind::Float,
      framework::ParameterKind::Enum, framework::ParameterKind::Bool, framework::ParameterKind::Bool};
  ASSERT_EQ(rows.size(), 12u);
  for (size_t slot = 1; slot <= 2; ++slot) {
    for (size_t f = 0; f < fields.size(); ++f) {
      // Rows run slot by slot, six to a slot, while slot numbers in ids start at 1. For slot 2 and
      // f = 2 the index is 1 * 6 + 2 = 8, and the row there must be amt_2.
      const framework::ParameterRow& row = rows[(slot - 1) * 6 + f];
      SCOPED_TRACE(row.id);
      EXPECT_EQ(row.id, fields[f] + "_" + std::to_string(slot));
      EXPECT_EQ(row.group_path, "Mod slot " + std::to_string(slot));
      EXPECT_EQ(row.ref.kind(), kinds[f]);
    }
  }
}

TEST(ModMatrixParamsTest, SlotsCarryTheirNamesAndDefaults) {
  ModMatrixParams matrix;
  const ModSlot& first = matrix.slots[0];
  EXPECT_EQ(first.src.name(), "Mod 1 Src");
  EXPECT_EQ(first.byp.name(), "Mod 1 Bypass");
  EXPECT_EQ(first.src.value(), static_cast<int32_t>(ModSource::PedalLatch));
  EXPECT_EQ(first.dst.value(), static_cast<int32_t>(ModTarget::FxRotarySpeed));
  EXPECT_EQ(first.amt.plain(), 1.0f);
  const ModSlot& second = matrix.slots[1];
  EXPECT_EQ(second.amt.name(), "Mod 2 Amt");
  EXPECT_EQ(second.src.value(), static_cast<int32_t>(ModSource::ModWheel));
  EXPECT_EQ(second.dst.value(), static_cast<int32_t>(ModTarget::None));
  EXPECT_EQ(second.amt.plain(), 0.5f);
  for (const ModSlot& slot : matrix.slots) {
    EXPECT_EQ(slot.via.value(), 0);
    EXPECT_FALSE(slot.flip.value());
    EXPECT_FALSE(slot.byp.value());
    // An enum parameter's maximum is its last index, one less than its variant count: 13 sources
    // give 12, 26 targets give 25 and 14 via choices give 13.
    EXPECT_EQ(slot.src.max_plain(), 12.0f);
    EXPECT_EQ(slot.dst.max_plain(), 25.0f);
    EXPECT_EQ(slot.via.max_plain(), 13.0f);
    EXPECT_EQ(slot.amt.range().min(), -1.0f);
    EXPECT_EQ(slot.amt.smoothing().shape, framework::SmoothingKind::Shape::Linear);
    EXPECT_EQ(slot.amt.value_text(-0.5f), "-0.50");
  }
}

TEST(ModEnumsTest, ViaIsNoneThenTheSourcesShiftedByOne) {
  EXPECT_EQ(display_name(ModVia::None), "\u2014");
  EXPECT_EQ(stable_id(ModVia::None), "none");
  for (size_t i = 0; i < variant_count<ModSource>(); ++i) {
    const auto source = static_cast<ModSource>(i);
    // Via has None at index 0, so source i sits at i + 1. A source inserted in only one of the two
    // enums breaks the pairing from that point on.
    const auto via = static_cast<ModVia>(i + 1);
    SCOPED_TRACE(display_name(source));
    EXPECT_EQ(display_name(via), display_name(source));
    EXPECT_EQ(stable_id(via), stable_id(source));
  }
  EXPECT_EQ(variant_count<ModVia>(), 14u);
}

TEST(ModEnumsTest, PickListNames) {
  EXPECT_EQ(name(ModSource::PedalLatch), "Pedal latch");
  EXPECT_EQ(name(ModSource::KeyTrack), "Key track");
  // name() and display_name() are separate texts for targets: the same enumerator reads "Off" in
  // one and "None" in the other.
  EXPECT_EQ(name(ModTarget::None), "Off");
  EXPECT_EQ(display_name(ModTarget::None), "None");
  EXPECT_EQ(name(ModTarget::FxEqHighGain), "EQ High Gain");
  EXPECT_EQ(display_name(ModTarget::FxFilterResonance), "FxFilterResonance");
  EXPECT_EQ(stable_id(ModTarget::FxFilterResonance), "fx_filter_resonance");
  EXPECT_EQ(variant_count<ModTarget>(), 26u);
  EXPECT_EQ(variant_count<ModSource>(), 13u);
}

}  // namespace
}  // namespace drevolt
