/*
 * Pins the order, display texts and stable ids of the tempo divisions by joining them in
 * enumerator order and comparing whole strings, so a swap or rename shows up at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drevolt/params/fx/fx_enums.h"

namespace drevolt {
namespace {

// A new or removed division stops the build here until the expected strings are updated too.
static_assert(variant_count<SyncDivision>() == 13);

// The stable ids are written into saved states: a change here breaks every saved project.
TEST(SyncDivisionTest, DisplayNamesAndStableIds) {
  std::string names, ids;
  std::set<std::string_view> unique_names, unique_ids;
  for (size_t i = 0; i < variant_count<SyncDivision>(); ++i) {
    const auto division = static_cast<SyncDivision>(i);
    names += std::string(i ? "|" : "") + std::string(display_name(division));
    ids += std::string(i ? "|" : "") + std::string(stable_id(division));
    // Uniqueness is tested on name(), while the joined string above uses display_name().
    unique_names.insert(name(division));
    unique_ids.insert(stable_id(division));
  }
  EXPECT_EQ(names, "Hz|4/1|2/1|1/1|1/2|1/4|1/4T|1/8D|1/8|1/8T|1/16|1/16T|1/32");
  EXPECT_EQ(ids, "off|4|2|1|1_2|1_4|1_4t|1_8d|1_8|1_8t|1_16|1_16t|1_32");
  EXPECT_EQ(unique_names.size(), 13u);
  EXPECT_EQ(unique_ids.size(), 13u);
}

}  // namespace
}  // namespace drevolt
