/*
 * Builds the parameters from small option helpers and gives tests a way to hold the unmodulated
 * and modulated values apart.
 */
#include "tests/support/editor/test_parameters.h"

#include "drevolt/params/enum_param.h"
#include "drevolt/params/fx/fx_enums.h"

namespace test_support {

namespace {

framework::FloatOptions linear_options() { return {.range = framework::ValueRange::linear(0.0f, 1.0f)}; }

framework::FloatOptions skewed_options() {
  return {.range = framework::ValueRange::skewed(20.0f, 20000.0f, 0.25f), .unit = " Hz"};
}

// Neighbouring steps lie 1/8 = 0.125 apart when normalized, and the default of 4 sits at 0.5.
framework::FloatOptions stepped_options() { return {.range = framework::ValueRange::linear(0.0f, 8.0f), .step = 1.0f}; }

}  // namespace

TestParameters::TestParameters()
    : linear("Linear", 0.5f, linear_options()),
      skewed("Skewed", 1000.0f, skewed_options()),
      stepped("Stepped", 4.0f, stepped_options()),
      integer("Integer", 0, framework::IntRange(-2, 2)),
      unit_integer("Unit Integer", 0, framework::IntRange(0, 1)),
      sync(drevolt::enum_param("Sync", drevolt::SyncDivision::Off)),
      toggle("Toggle", false) {}

void set_values(framework::Parameter& parameter, float unmodulated, float modulated) {
  parameter.set_normalized(unmodulated);
  // Modulation is an offset, so the base must be set first: 0.25 and 0.75 give 0.5. Subtracting
  // the value read back, not `unmodulated`, allows for a parameter that stored a different one.
  parameter.set_modulation(modulated - parameter.normalized());
}

}  // namespace test_support
