/*
 * Checks how a tree of parameter sets flattens into one list of ids and one map of saved fields,
 * and how that map is routed back. Array elements add a number suffix and groups add a prefix;
 * loading strips the same affixes on the way down. The names expected here are therefore the keys
 * that saved state depends on.
 */
#include "framework/params/parameter_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/params/parameter_fixture.h"

namespace framework {
namespace {

using testing::LogCapture;
using testing::TestParams;
using testing::unknown_field;

TEST(ParameterSetTest, NestedArraysAndGroupsFormIdsAndPaths) {
  TestParams params;
  const std::vector<ParameterRow> rows = params.list_parameters();
  // Element numbers count from 1, so tabs[1] is the row tab_2. The rows are compared by index,
  // which pins their order as well.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"gain", ""},       {"octave", ""},          {"tab_1", "Tabs 1"},     {"tab_2", "Tabs 2"},
      {"tab_3", "Tabs 3"}, {"mod_amt", "Matrix"},  {"mod_src", "Matrix"},   {"hold", ""}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].id, expected[i].first);
    EXPECT_EQ(rows[i].group_path, expected[i].second);
  }
  EXPECT_EQ(rows[3].ref, ParameterRef(params.tabs[1].tab));
  EXPECT_EQ(rows[6].ref.kind(), ParameterKind::Enum);
}

TEST(ParameterSetTest, ElementsAndGroupsNestInsideEachOther) {
  TestParams params;
  std::vector<ParameterRow> slots;
  // Affixes stack from the inside out: amt becomes amt_2 here and mod_amt_2 in the group, while
  // the path grows at its front.
  append_array_element(slots, params.slot.list_parameters(), "Mod slot", 2);
  std::vector<ParameterRow> main;
  append_group(main, std::move(slots), "mod_", "Mod matrix");
  ASSERT_EQ(main.size(), 2u);
  EXPECT_EQ(main[0].id, "mod_amt_2");
  EXPECT_EQ(main[0].group_path, "Mod matrix/Mod slot 2");

  std::vector<ParameterRow> outer;
  append_array_element(outer, std::move(main), "Bank", 1);
  EXPECT_EQ(outer[0].id, "mod_amt_2_1");
  EXPECT_EQ(outer[0].group_path, "Bank 1/Mod matrix/Mod slot 2");
}

TEST(ParameterSetTest, SaveFieldsRenamesThroughTheTree) {
  TestParams params;
  const PersistedFields fields = params.save_fields();
  EXPECT_EQ(fields, (PersistedFields{{"mod_note", "hello"}}));

  PersistedFields element;
  append_element_fields(element, {{"x", "1"}}, 3);
  EXPECT_EQ(element, (PersistedFields{{"x_3", "1"}}));
}

TEST(ParameterSetTest, LoadFieldsRoutesEveryEntryToEachMatchingSet) {
  TestParams params;
  LogCapture log;
  // foo_2 reaches a tab as foo. The main set still logs both full keys, even mod_note, which the
  // slot takes: a set reports what it does not know itself, not what the whole tree missed.
  params.load_fields({{"mod_note", "bye"}, {"foo_2", "1"}});
  EXPECT_EQ(params.slot.note, "bye");
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.level, log::Level::Trace);
    lines.emplace_back(line.target, line.message);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"test::main", unknown_field("foo_2")},
      {"test::main", unknown_field("mod_note")},
      {"test::tab", unknown_field("foo")},
  };
  EXPECT_EQ(lines, expected);
}

TEST(ParameterSetTest, LoadFieldsOfAnEmptyMapLogsNothing) {
  TestParams params;
  LogCapture log;
  params.load_fields({});
  EXPECT_TRUE(log.lines.empty());
}

TEST(ParameterSetTest, ElementAndGroupFieldsStripTheirAffix) {
  // a_11 must not count as element 1. fx_b_1 matches both an element and a group and loses just
  // the affix asked for; c has neither and is dropped.
  const PersistedFields fields = {{"a_1", "x"}, {"a_11", "y"}, {"fx_b_1", "z"}, {"c", "w"}};
  EXPECT_EQ(element_fields(fields, 1), (PersistedFields{{"a", "x"}, {"fx_b", "z"}}));
  EXPECT_EQ(element_fields(fields, 11), (PersistedFields{{"a", "y"}}));
  EXPECT_EQ(group_fields(fields, "fx_"), (PersistedFields{{"b_1", "z"}}));
}

}  // namespace
}  // namespace framework
