/*
 * Checks how slash-separated paths become a numbered tree of units, and how a path is looked up in
 * it.
 */
#include "framework/vst3/unit_tree.h"

#include <gtest/gtest.h>

#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/abi/iunit_info.h"

namespace framework::vst3 {
namespace {

TEST(UnitTree, OneUnitPerPathAndPrefixWithParentsFirst) {
  // Ids follow first appearance: "Sliders 1" takes 1, then the next path adds its prefix "Mod
  // matrix" as 2 before "Mod slot 1" as 3. The repeated "" and "Sliders 1" add nothing, so six
  // paths give five units, the root included.
  const UnitTree tree({"", "Sliders 1", "Mod matrix/Mod slot 1", "", "Mod matrix/Mod slot 2", "Sliders 1"});
  struct Expected {
    abi::UnitID id;
    abi::UnitID parent;
    const char* name;
  };
  const Expected expected[] = {{0, abi::kNoParentUnitId, "Root"},
                               {1, 0, "Sliders 1"},
                               {2, 0, "Mod matrix"},
                               {3, 2, "Mod slot 1"},
                               {4, 2, "Mod slot 2"}};
  ASSERT_EQ(tree.units().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(tree.units()[i].id, expected[i].id);
    EXPECT_EQ(tree.units()[i].parent, expected[i].parent);
    EXPECT_EQ(tree.units()[i].name, expected[i].name);
  }
  EXPECT_EQ(tree.unit_of(""), abi::kRootUnitId);
  EXPECT_EQ(tree.unit_of("Mod matrix"), 2);
  EXPECT_EQ(tree.unit_of("Mod matrix/Mod slot 2"), 4);
  EXPECT_EQ(tree.unit_of("Effects"), abi::kRootUnitId) << "a path not in the tree";
}

}  // namespace
}  // namespace framework::vst3
