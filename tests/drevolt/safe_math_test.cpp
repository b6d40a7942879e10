#include "drevolt/safe_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <math.h>
#include <vector>

#include "drevolt/random.h"

namespace drevolt {
namespace {

template <typename Float>
std::vector<Float> edge_values() {
  using Limits = std::numeric_limits<Float>;
  return {Float(0),           -Float(0),          Float(1),           Float(-1),
          Float(0.001),       Limits::min(),      Limits::denorm_min(), -Limits::denorm_min(),
          Limits::max(),      Limits::lowest(),   Limits::infinity(), -Limits::infinity(),
          Limits::quiet_NaN(), -Limits::quiet_NaN()};
}

// The library's own functions through pointers, so the compiler cannot expand or fold them.
float (*volatile library_fminf)(float, float) = ::fminf;
float (*volatile library_fmaxf)(float, float) = ::fmaxf;
double (*volatile library_fmin)(double, double) = ::fmin;
double (*volatile library_fmax)(double, double) = ::fmax;

float library_min(float a, float b) { return library_fminf(a, b); }
float library_max(float a, float b) { return library_fmaxf(a, b); }
double library_min(double a, double b) { return library_fmin(a, b); }
double library_max(double a, double b) { return library_fmax(a, b); }

template <typename Float, typename Bits>
void expect_same_bits_as_the_library(Float a, Float b) {
  SCOPED_TRACE(::testing::Message() << a << ", " << b);
  EXPECT_EQ(std::bit_cast<Bits>(nan_min(a, b)), std::bit_cast<Bits>(library_min(a, b)));
  EXPECT_EQ(std::bit_cast<Bits>(nan_max(a, b)), std::bit_cast<Bits>(library_max(a, b)));
}

// Every pair of edge values (signed zeros, NaNs of both signs, infinities, subnormals): the
// inline forms give the library's bits, so a render keeps its bits when a block switches over.
TEST(SafeMath, NanMinAndMaxGiveTheLibrarysBitsOnEveryEdgePair) {
  for (float a : edge_values<float>()) {
    for (float b : edge_values<float>()) expect_same_bits_as_the_library<float, uint32_t>(a, b);
  }
  for (double a : edge_values<double>()) {
    for (double b : edge_values<double>()) expect_same_bits_as_the_library<double, uint64_t>(a, b);
  }
}

// Random bit patterns, NaNs among them. A signalling NaN is made quiet first: arithmetic never
// makes one, and for one the library returns a NaN where these keep the other operand, as their
// contract says.
float quiet(uint32_t bits) {
  const float x = std::bit_cast<float>(bits);
  return x != x ? std::bit_cast<float>(bits | 0x00400000u) : x;
}

TEST(SafeMath, NanMinAndMaxGiveTheLibrarysBitsOnRandomFloats) {
  uint32_t draw = 20261216;
  for (int n = 0; n < 100000; ++n) {
    const float a = quiet(draw = xorshift32(draw));
    const float b = quiet(draw = xorshift32(draw));
    expect_same_bits_as_the_library<float, uint32_t>(a, b);
    // Near ties too: the same value, and one step apart.
    expect_same_bits_as_the_library<float, uint32_t>(a, a);
    expect_same_bits_as_the_library<float, uint32_t>(a, std::nextafter(a, 0.0f));
  }
}

}  // namespace
}  // namespace drevolt
