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

// The edges of each range the fast paths take (both zeros, -1, 1, 2 and their neighbours), the
// library's edge values and random bit patterns: the wrapped phase is x - floor(x) to the bit.
template <typename Float, typename Bits>
void expect_wrapped_like_the_floor(Float x) {
  SCOPED_TRACE(::testing::Message() << x);
  const Float expected = x - std::floor(x);
  EXPECT_EQ(std::bit_cast<Bits>(wrapped_phase(x)), std::bit_cast<Bits>(expected));
}

template <typename Float, typename Bits>
void expect_wrapped_edges_like_the_floor() {
  std::vector<Float> values = edge_values<Float>();
  for (Float edge : {Float(-2), Float(-1), Float(0), Float(1), Float(2)}) {
    values.push_back(std::nextafter(edge, Float(-3)));
    values.push_back(std::nextafter(edge, Float(3)));
  }
  values.push_back(Float(-0.5));
  values.push_back(Float(1.5));
  for (Float x : values) expect_wrapped_like_the_floor<Float, Bits>(x);
}

TEST(SafeMath, WrappedPhaseGivesTheFloorsBits) {
  expect_wrapped_edges_like_the_floor<float, uint32_t>();
  expect_wrapped_edges_like_the_floor<double, uint64_t>();
  uint32_t draw = 20261217;
  for (int n = 0; n < 20000; ++n) {
    draw = xorshift32(draw);
    expect_wrapped_like_the_floor<float, uint32_t>(std::bit_cast<float>(draw));
    // Phases a step took past a turn either way, where the fast paths serve.
    const float near = unit_from_draw(draw) * 3.0f - 1.0f;
    expect_wrapped_like_the_floor<float, uint32_t>(near);
    expect_wrapped_like_the_floor<double, uint64_t>(static_cast<double>(near) + 1e-9);
  }
}

}  // namespace
}  // namespace drevolt
