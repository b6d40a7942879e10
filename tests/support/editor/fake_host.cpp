/*
 * Appends each gesture call to one list in the order made, keeping the parameter's address, so a
 * parameter has to outlive the reading of its records.
 */
#include "tests/support/editor/fake_host.h"

namespace test_support {

void FakeHost::begin_gesture(framework::ParameterRef parameter) {
  calls_.push_back({GestureCall::Begin, &parameter.parameter()});
}

void FakeHost::set_normalized(framework::ParameterRef parameter, float normalized) {
  parameter->set_normalized(normalized);
  // Records the value as passed in, not read back from the parameter.
  calls_.push_back({GestureCall::Set, &parameter.parameter(), normalized});
}

void FakeHost::end_gesture(framework::ParameterRef parameter) {
  calls_.push_back({GestureCall::End, &parameter.parameter()});
}

}  // namespace test_support
