#pragma once

// The gesture balance every interactive editor script checks: each Begin has exactly one End on the
// same parameter (no second Begin while one is open, none left open at the end), and no Set falls
// outside an open gesture on its parameter.

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor/fake_host.h"

namespace test_support {

::testing::AssertionResult gestures_balanced(const std::vector<GestureCall>& calls);

}  // namespace test_support
