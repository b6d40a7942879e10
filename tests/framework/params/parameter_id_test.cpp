/*
 * Tests the numeric ids hashed from text ids, and the search for two parameters that would share
 * one.
 */
#include "framework/params/parameter_id.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

TEST(NumericParameterIdTest, IsFnv1aWithTheTopBitCleared) {
  // Published 32-bit FNV-1a values: "" 0x811c9dc5, "a" 0xe40c292c, "foobar" 0xbf9cf968.
  const std::vector<std::pair<std::string_view, uint32_t>> cases = {
      {"", 0x011c9dc5u}, {"a", 0x640c292cu}, {"foobar", 0x3f9cf968u}};
  // Clearing bit 31 turns 0xe40c292c into 0x640c292c and 0xbf9cf968 into 0x3f9cf968.
  for (const auto& [text, id] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(numeric_parameter_id(text), id);
  }
}

TEST(NumericParameterIdTest, NeverSetsTheTopBit) {
  for (int i = 0; i < 1000; ++i) {
    const std::string id = "param_" + std::to_string(i);
    EXPECT_EQ(numeric_parameter_id(id) & 0x80000000u, 0u) << id;
  }
}

TEST(NumericIdCollisionTest, FindsEqualIdsAndEqualHashes) {
  EXPECT_EQ(find_numeric_id_collision({"gain", "model", "octave"}), std::nullopt);
  // The result holds positions in the list, the earlier first: "gain" stands at 0 and 2.
  EXPECT_EQ(find_numeric_id_collision({"gain", "model", "gain"}), (std::pair<size_t, size_t>{0, 2}));
  // Two distinct texts with the same 31-bit hash.
  ASSERT_EQ(numeric_parameter_id("p2308"), numeric_parameter_id("p571002"));
  // The texts differ here, so comparing texts alone would miss this pair.
  EXPECT_EQ(find_numeric_id_collision({"gain", "p571002", "model", "p2308"}), (std::pair<size_t, size_t>{1, 3}));
}

}  // namespace
}  // namespace framework
