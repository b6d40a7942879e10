// The cache of pure functions: computed again exactly when an input's bits change.
#include "drevolt/cached_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace drevolt {
namespace {

// The cache takes its function as a template argument, so the functions cannot capture a counter
// and share this global. Each test sets it to 0 first.
int calls = 0;

float counted_product(float a, uint32_t b) {
  ++calls;
  return a * static_cast<float>(b);
}

TEST(CachedResult, ComputesOnlyWhenAnInputChanges) {
  calls = 0;
  CachedResult<counted_product> product;
  EXPECT_EQ(product(1.5f, 2), 3.0f);
  EXPECT_EQ(product(1.5f, 2), 3.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(product(1.5f, 3), 4.5f);
  EXPECT_EQ(product(2.5f, 3), 7.5f);
  EXPECT_EQ(calls, 3);
  // One result is kept, so going back to an earlier input costs a fourth computation.
  EXPECT_EQ(product(1.5f, 2), 3.0f) << "an earlier input is computed again";
  EXPECT_EQ(calls, 4);
}

TEST(CachedResult, FirstCallComputesEvenForZeroInputs) {
  calls = 0;
  CachedResult<counted_product> product;
  // A new cache must not mistake its initial contents for a stored result when the inputs are zero
  // too.
  EXPECT_EQ(product(0.0f, 0), 0.0f);
  EXPECT_EQ(calls, 1);
}

TEST(CachedResult, NanMatchesItselfAndSignedZerosAreTold) {
  calls = 0;
  CachedResult<counted_product> product;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is unequal to itself under ==, so comparing values would compute on both calls.
  EXPECT_TRUE(std::isnan(product(nan, 1)));
  EXPECT_TRUE(std::isnan(product(nan, 1)));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(std::signbit(product(0.0f, 1)));
  EXPECT_TRUE(std::signbit(product(-0.0f, 1))) << "-0 equals +0 but gives another result";
  EXPECT_EQ(calls, 3);
}

struct Addends {
  float a = 0.0f;
  float b = 0.0f;
};

// The qualification is needed: inside this namespace the plain name finds this overload, which
// takes no floats. A field added to Addends must be compared here too.
bool same_bits(const Addends& x, const Addends& y) { return drevolt::same_bits(x.a, y.a) && drevolt::same_bits(x.b, y.b); }

float counted_sum(const Addends& pair) {
  ++calls;
  return pair.a + pair.b;
}

TEST(CachedResult, KeepsACopyOfARecordPassedByReference) {
  calls = 0;
  CachedResult<counted_sum> sum;
  Addends pair{1.0f, 2.0f};
  EXPECT_EQ(sum(pair), 3.0f);
  EXPECT_EQ(sum(pair), 3.0f);
  EXPECT_EQ(calls, 1);
  // Had the cache kept a reference, the record would be compared with itself and the old 3
  // returned.
  pair.b = 5.0f;
  EXPECT_EQ(sum(pair), 6.0f) << "the record changed in place since the last call";
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace drevolt
