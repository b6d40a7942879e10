/*
 * Applies parameter edits to a fake host and checks the calls it records and the values the
 * parameters then hold. An edit carries its kind, its parameter and a normalized value. Begin, set
 * and end each become one host call, while the combined kind becomes all three.
 */
#include "ambrisk/widgets/param_edits/param_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor/fake_host.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using test_support::FakeHost;
using test_support::GestureCall;

class ApplyParamEdit : public ::testing::Test {
 protected:
  test_support::TestParameters params_;
  FakeHost host_;
};

TEST_F(ApplyParamEdit, DrivesOneGestureStepPerEdit) {
  apply_param_edit(host_, ParamEdit::begin(params_.linear));
  apply_param_edit(host_, ParamEdit::set(params_.linear, 0.25f));
  apply_param_edit(host_, ParamEdit::end(params_.linear));
  const std::vector<GestureCall> want = {
      {GestureCall::Begin, &params_.linear}, {GestureCall::Set, &params_.linear, 0.25f}, {GestureCall::End, &params_.linear}};
  EXPECT_EQ(host_.calls(), want);
  EXPECT_EQ(params_.linear.normalized(), 0.25f);  // stored at once
}

// A change made in one go has no separate begin and end edits, so this single edit must open and
// close its own gesture around the value.
TEST_F(ApplyParamEdit, SetWithGestureReachesTheHostAsBeginSetEnd) {
  apply_param_edit(host_, ParamEdit::set_with_gesture(params_.sync, params_.sync.normalize(5.0f)));
  const float five = params_.sync.normalize(5.0f);
  const std::vector<GestureCall> want = {
      {GestureCall::Begin, &params_.sync}, {GestureCall::Set, &params_.sync, five}, {GestureCall::End, &params_.sync}};
  EXPECT_EQ(host_.calls(), want);
  EXPECT_EQ(params_.sync.value(), 5);
}

// The numbers 0 to 3 are fixed, so reordering the enumerators fails here. An edit refers to the
// actual parameter, whose kind stays readable, and a begin carries 0 as its value.
TEST_F(ApplyParamEdit, EditsKeepTheirKindNumbersAndParameter) {
  EXPECT_EQ(static_cast<unsigned>(ParamEdit::Begin), 0u);
  EXPECT_EQ(static_cast<unsigned>(ParamEdit::Set), 1u);
  EXPECT_EQ(static_cast<unsigned>(ParamEdit::End), 2u);
  EXPECT_EQ(static_cast<unsigned>(ParamEdit::SetWithGesture), 3u);
  const ParamEdit edit = ParamEdit::set(params_.toggle, 1.0f);
  EXPECT_EQ(edit.parameter.kind(), framework::ParameterKind::Bool);
  EXPECT_EQ(ParamEdit::begin(params_.integer).value, 0.0f);
}

}  // namespace
}  // namespace ambrisk
