#pragma once
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <type_traits>

#include "drevolt/params/fx/fx_settings_fields.h"

namespace drevolt::testing {

// Asserts that every field of `a` and `b` holds the same value, floats by their bits.
inline void expect_same_bits(FxParams& fx, const FxSettings& a, const FxSettings& b, uint32_t sample) {
  for_each_fx_field(fx, [&](auto field, auto&) {
    using Value = std::remove_reference_t<decltype(a.*field)>;
    if constexpr (std::is_same_v<Value, float>) {
      ASSERT_EQ(std::bit_cast<uint32_t>(a.*field), std::bit_cast<uint32_t>(b.*field)) << "sample " << sample;
    } else {
      ASSERT_EQ(a.*field, b.*field) << "sample " << sample;
    }
  });
}

}  // namespace drevolt::testing
