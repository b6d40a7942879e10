/*
 * Replays recorded gesture calls against a list of the parameters whose gesture is open, and stops
 * at the first call that breaks the balance, naming its index and parameter. Parameters are told
 * apart by address, so gestures on different ones may overlap freely.
 */
#include "tests/support/editor/gesture_balance.h"

#include <algorithm>
#include <string>

namespace test_support {

namespace {

std::string named(const framework::Parameter* parameter) {
  return parameter != nullptr ? "\"" + parameter->name() + "\"" : "a null parameter";
}

}  // namespace

::testing::AssertionResult gestures_balanced(const std::vector<GestureCall>& calls) {
  std::vector<const framework::Parameter*> open;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const GestureCall& call = calls[i];
    const auto found = std::find(open.begin(), open.end(), call.parameter);
    const bool is_open = found != open.end();
    const std::string where = "call " + std::to_string(i) + " on " + named(call.parameter);
    switch (call.kind) {
      case GestureCall::Begin:
        if (is_open) return ::testing::AssertionFailure() << where << ": Begin while its gesture is open";
        open.push_back(call.parameter);
        break;
      case GestureCall::Set:
        if (!is_open) return ::testing::AssertionFailure() << where << ": Set outside a gesture";
        break;
      case GestureCall::End:
        if (!is_open) return ::testing::AssertionFailure() << where << ": End without a Begin";
        // `found` is still valid, as nothing has changed `open` since the search.
        open.erase(found);
        break;
    }
  }
  // Begin A, Begin B, End A leaves B in the list, and B is named; with several left, the one begun
  // first is.
  if (!open.empty()) return ::testing::AssertionFailure() << named(open.front()) << ": Begin without an End";
  return ::testing::AssertionSuccess();
}

}  // namespace test_support
