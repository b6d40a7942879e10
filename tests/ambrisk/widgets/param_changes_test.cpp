/*
 * Checks when a list of parameter targets counts as different from the values the parameters hold
 * now. Targets are normalized, and a single one beyond the tolerance is enough.
 */
#include "ambrisk/widgets/param_edits/param_changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using drevolt::ParameterChange;

class ParamChangesDiffer : public ::testing::Test {
 protected:
  test_support::TestParameters params_;
};

TEST_F(ParamChangesDiffer, AnEmptyListDiffersInNothing) { EXPECT_FALSE(param_changes_differ({})); }

TEST_F(ParamChangesDiffer, ValuesWithinTheToleranceAreEqual) {
  params_.linear.set_normalized(0.3f);
  params_.skewed.set_normalized(0.6f);
  const std::vector<ParameterChange> changes = {{params_.linear, 0.30005f}, {params_.skewed, 0.59995f}};
  EXPECT_FALSE(param_changes_differ(changes));
}

// The first entry matches, so the search must go on to the toggle.
TEST_F(ParamChangesDiffer, AnyValueBeyondTheToleranceDiffers) {
  params_.linear.set_normalized(0.3f);
  const std::vector<ParameterChange> changes = {{params_.linear, 0.3f}, {params_.toggle, 1.0f}};
  EXPECT_TRUE(param_changes_differ(changes));
  EXPECT_TRUE(param_changes_differ(std::vector<ParameterChange>{{params_.linear, 0.3002f}}));
}

TEST_F(ParamChangesDiffer, ATargetBetweenStepsComparesAsTheStepItLandsOn) {
  params_.integer.set_plain(1.0f);  // normalized 0.75 of -2..2
  const std::vector<ParameterChange> near_step = {{params_.integer, 0.7f}, {params_.stepped, 0.52f}};
  EXPECT_FALSE(param_changes_differ(near_step));  // the stepped one lands on its default 4
  EXPECT_TRUE(param_changes_differ(std::vector<ParameterChange>{{params_.integer, 0.9f}}));
}

}  // namespace
}  // namespace ambrisk
