/*
 * Checks which edits the set and reset helpers push into a shell for float, integer and sync
 * parameters. A set helper brings its target to the value the parameter would land on and pushes
 * one edit only if that differs from the current unmodulated value. A reset pushes a begin and an
 * end in any case, with a set between them only away from the default. The helpers only push: the
 * parameters keep their values until a test stores new ones itself.
 */
#include "ambrisk/widgets/param_edits/param_gestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drevolt/params/param_builders.h"
#include "tests/support/editor/recording_shell.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using test_support::set_values;

class ParamGestures : public ::testing::Test {
 protected:
  const std::vector<ParamEdit>& pushed() const { return recording_.messages(); }

  test_support::TestParameters params_;
  // The declaration order matters: the recorder is built from the clock, and the shell reference
  // comes from the recorder.
  toolkit::FakeClock clock_;
  test_support::RecordingShell<ParamEdit> recording_{clock_};
  ParamShell& shell_ = recording_.shell();
};

TEST_F(ParamGestures, SetFloatPushesTheValueOnARealChange) {
  set_float_param(shell_, params_.linear, 0.8f);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::set(params_.linear, 0.8f)}));
}

TEST_F(ParamGestures, SetFloatPushesNothingAtTheCurrentValue) {
  set_float_param(shell_, params_.linear, 0.5f);
  EXPECT_TRUE(pushed().empty());
  // A value the host stored from a Set is the one the same Set lands on again.
  params_.skewed.set_normalized(0.37f);
  set_float_param(shell_, params_.skewed, 0.37f);
  EXPECT_TRUE(pushed().empty());
}

// The parameter holds 0.5 while modulation has moved it to 0.9. Setting 0.5 changes nothing, but
// 0.9 is a real change although it equals the modulated value.
TEST_F(ParamGestures, SetFloatComparesWithTheUnmodulatedValue) {
  set_values(params_.linear, 0.5f, 0.9f);
  set_float_param(shell_, params_.linear, 0.5f);
  EXPECT_TRUE(pushed().empty());
  set_float_param(shell_, params_.linear, 0.9f);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::set(params_.linear, 0.9f)}));
}

// 0.45 and 0.56 are plain 3.6 and 4.48, and both round to 4. Once a step is crossed, the edit
// carries the snapped 5 / 8 = 0.625, not the raw 0.57.
TEST_F(ParamGestures, ADragWithinHalfAStepPushesNothing) {
  // The stepped parameter sits at 4 of 0..8: normalized 0.5, one step is 0.125.
  for (float v : {0.45f, 0.5f, 0.56f}) set_float_param(shell_, params_.stepped, v);
  EXPECT_TRUE(pushed().empty());
  set_float_param(shell_, params_.stepped, 0.57f);  // 4.56 snaps to 5
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::set(params_.stepped, 0.625f)}));
}

// A target above 1 is pushed as 1, and NaN as 0, so no value outside the normalized range reaches
// the host.
TEST_F(ParamGestures, SetFloatClampsTheValueAndTreatsNaNAsTheBottom) {
  set_float_param(shell_, params_.linear, 1.7f);
  set_float_param(shell_, params_.skewed, std::nanf(""));
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::set(params_.linear, 1.0f), ParamEdit::set(params_.skewed, 0.0f)}));
}

// Target, stored integer and expected integer. The stored one differs from the expected one in
// each case, since an equal value would push nothing.
struct IntCase {
  float v;
  int32_t from;
  int32_t want;
};

TEST_F(ParamGestures, SetIntTakesTheNearestIntegerHalvesAwayFromZero) {
  const std::vector<IntCase> cases = {{0.49f, 1, 0}, {0.5f, 0, 1}, {0.0f, 1, 0}, {1.0f, 0, 1}};
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.v);
    params_.unit_integer.set_plain(static_cast<float>(c.from));
    // Starts a fresh message list, so each case sees only its own edit.
    recording_.next_event();
    set_int_param(shell_, params_.unit_integer, c.v);
    EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::set(params_.unit_integer, static_cast<float>(c.want))}));
  }
}

// 0.49 rounds to 0, where the parameter already is. After the step to 1, the pushed value is the
// normalized form of that integer: (1 + 2) / 4 = 0.75.
TEST_F(ParamGestures, SetIntPushesNothingForTheSameInteger) {
  set_int_param(shell_, params_.unit_integer, 0.49f);
  set_int_param(shell_, params_.integer, 0.55f);  // -2..2: 0.2 rounds to 0, the current value
  EXPECT_TRUE(pushed().empty());
  set_int_param(shell_, params_.integer, 0.625f);  // 0.5 rounds away from zero to 1
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::set(params_.integer, 0.75f)}));
}

TEST_F(ParamGestures, SetSyncPushesOnlyWhenTheDivisionChanges) {
  const float five = params_.sync.normalize(5.0f);
  set_sync_param(shell_, params_.sync, 0.01f);  // still off
  EXPECT_TRUE(pushed().empty());
  set_sync_param(shell_, params_.sync, five);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::set(params_.sync, five)}));
  // Stores the division as a host would after the push. The next target, 0.02 higher, still rounds
  // to the same division and must stay silent.
  params_.sync.set_normalized(five);
  recording_.next_event();
  set_sync_param(shell_, params_.sync, five + 0.02f);
  EXPECT_TRUE(pushed().empty());
}

// The gesture is still opened and closed, so the host sees a touch even though no value changes.
TEST_F(ParamGestures, AResetAtTheDefaultPushesBeginAndEndWithoutASet) {
  reset_float_param(shell_, params_.linear);
  reset_sync_param(shell_, params_.sync);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::end(params_.linear),
                                              ParamEdit::begin(params_.sync), ParamEdit::end(params_.sync)}));
}

// Going to normalized and back through the skew misses this default by a rounding error. A reset
// that compared that result with the plain default would push a needless set.
TEST_F(ParamGestures, AResetAtADefaultThatTheSkewDoesNotMapBackExactlyPushesNoSet) {
  framework::FloatParameter gain = drevolt::gain_param(0.0f, 12.0f);
  // Guards the premise: if the mapping became exact, the test would pass without testing anything.
  ASSERT_NE(gain.unnormalize(gain.default_normalized()), gain.default_plain()) << "the case this test is about";
  reset_float_param(shell_, gain);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::begin(gain), ParamEdit::end(gain)}));
}

// The set must lie between its own begin and end, and the first parameter's gesture closes before
// the second one opens. The defaults are plain 1000 and, for sync, normalized 0.
TEST_F(ParamGestures, AResetAwayFromTheDefaultSetsTheDefaultInsideItsGesture) {
  params_.skewed.set_plain(5000.0f);
  params_.sync.set_plain(8.0f);
  reset_float_param(shell_, params_.skewed);
  reset_sync_param(shell_, params_.sync);
  const float skewed_default = params_.skewed.normalize(1000.0f);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.skewed), ParamEdit::set(params_.skewed, skewed_default),
                                              ParamEdit::end(params_.skewed), ParamEdit::begin(params_.sync),
                                              ParamEdit::set(params_.sync, 0.0f), ParamEdit::end(params_.sync)}));
}

}  // namespace
}  // namespace ambrisk
