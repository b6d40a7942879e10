#pragma once

// Parameters of every role the editor edits, built from the framework's own parameter kinds, for
// widget and gesture tests. The modulated value (what a control draws) can be set apart from the
// unmodulated one (what a gesture starts from and compares with).

#include "framework/params/bool_parameter.h"
#include "framework/params/enum_parameter.h"
#include "framework/params/float_parameter.h"
#include "framework/params/int_parameter.h"

namespace test_support {

struct TestParameters {
  TestParameters();

  framework::FloatParameter linear;   // 0..1, default 0.5
  framework::FloatParameter skewed;   // 20..20000 Hz, skew 0.25, default 1000
  framework::FloatParameter stepped;  // 0..8 in steps of 1, default 4
  framework::IntParameter integer;    // -2..2, default 0
  framework::IntParameter unit_integer;  // 0..1, default 0
  framework::EnumParameter sync;      // the effects' sync division, default off
  framework::BoolParameter toggle;    // default off
};

// The unmodulated value at `unmodulated`, and a host modulation that puts the modulated value at
// `modulated` (both normalized).
void set_values(framework::Parameter& parameter, float unmodulated, float modulated);

}  // namespace test_support
