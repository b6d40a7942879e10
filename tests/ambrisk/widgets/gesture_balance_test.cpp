/*
 * Checks the judge that other tests use to decide whether a recorded list of parameter edits is
 * well formed, by running it over small scripts with a known verdict.
 */
#include "tests/support/editor/gesture_balance.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor/test_parameters.h"

namespace test_support {
namespace {

using Kind = GestureCall::Kind;

TEST(GestureBalance, JudgesEachScriptShape) {
  TestParameters params;
  const framework::Parameter* a = &params.linear;
  const framework::Parameter* b = &params.stepped;
  struct Case {
    const char* name;
    std::vector<GestureCall> calls;
    bool balanced;
  };
  // Balance is kept per parameter: a set needs an open gesture on that same parameter, a begin
  // must not find one already open, and an end must close one. Gestures on different parameters
  // may overlap, and an empty script counts as balanced.
  const std::vector<Case> cases{
      {"empty", {}, true},
      {"whole gesture", {{Kind::Begin, a}, {Kind::Set, a, 0.3f}, {Kind::End, a}}, true},
      {"interleaved parameters",
       {{Kind::Begin, a}, {Kind::Begin, b}, {Kind::End, a}, {Kind::Set, b, 1.0f}, {Kind::End, b}},
       true},
      {"left open", {{Kind::Begin, a}, {Kind::Set, a, 0.3f}}, false},
      {"set outside", {{Kind::Set, a, 0.3f}}, false},
      {"set on another parameter", {{Kind::Begin, a}, {Kind::Set, b, 0.3f}, {Kind::End, a}}, false},
      {"end on another parameter", {{Kind::Begin, a}, {Kind::End, b}}, false},
      {"second begin", {{Kind::Begin, a}, {Kind::Begin, a}, {Kind::End, a}}, false},
      {"two ends", {{Kind::Begin, a}, {Kind::End, a}, {Kind::End, a}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(gestures_balanced(c.calls)), c.balanced) << c.name;
}

}  // namespace
}  // namespace test_support
