// The octave filter bank against six lone octave filters: the same output and node voltage bits,
// sample by sample, on every vector path, through every kind of input the ladder can meet, with
// capacitors changing and the bank reset on the way.
#include "drevolt/synthesis/compact/octave_filter_bank.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "drevolt/random.h"
#include "drevolt/synthesis/compact/octave_filter.h"

namespace drevolt {
namespace {

double uniform(uint32_t& state, double lo, double hi) {
  state = xorshift32(state);
  return lo + (hi - lo) * static_cast<double>(state) * (1.0 / 4294967296.0);
}

double random_sign(uint32_t& state) { return uniform(state, -1.0, 1.0) < 0.0 ? -1.0 : 1.0; }

// A magnitude of 2^lo .. 2^hi with a random sign.
double signed_power(uint32_t& state, double lo, double hi) {
  return random_sign(state) * std::exp2(uniform(state, lo, hi));
}

struct Segment {
  const char* name;
  std::size_t samples;
  double (*input)(uint32_t& state);
  bool reset_first;
};

// In order, each from where the one before left the filters.
const Segment kSegments[] = {
    {"random", 48000, [](uint32_t& s) { return uniform(s, -1.0, 1.0); }, false},
    {"silence, decaying through both floors", 48000, [](uint32_t&) { return 0.0; }, false},
    // Outputs beyond single precision are clamped.
    {"huge", 2000, [](uint32_t& s) { return random_sign(s) * std::numeric_limits<double>::max() * uniform(s, 0.5, 1.0); },
     false},
    {"silence after huge", 24000, [](uint32_t&) { return 0.0; }, false},
    // The states are flushed below 1e-200, about 2^-664.
    {"near the state floor", 8000, [](uint32_t& s) { return signed_power(s, -680.0, -650.0); }, true},
    // The output is flushed below 1e-30, about 2^-100, and the ladder passes about a tenth.
    {"near the output floor", 8000, [](uint32_t& s) { return signed_power(s, -104.0, -90.0); }, true},
    {"subnormal", 4000, [](uint32_t& s) { return signed_power(s, -1074.0, -1030.0); }, true},
    {"random after a reset", 8000, [](uint32_t& s) { return uniform(s, -1.0, 1.0); }, true},
};

// Capacitor factors the changes walk through: the scale's range, 0 for the floor, and NaN.
constexpr std::array<float, 6> kCapacitorFactors = {0.25f, 4.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(),
                                                    1.37f, 1.0f};
// Capacitors change this often, one filter at a time.
constexpr std::size_t kCapacitorPeriod = 1009;

uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }
uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }

std::array<OctaveFilter, kOctaveFilters> lone_filters(double rate) {
  return {OctaveFilter(rate, kOctaveCapacitors[0]), OctaveFilter(rate, kOctaveCapacitors[1]),
          OctaveFilter(rate, kOctaveCapacitors[2]), OctaveFilter(rate, kOctaveCapacitors[3]),
          OctaveFilter(rate, kOctaveCapacitors[4]), OctaveFilter(rate, kOctaveCapacitors[5])};
}

// The first sample and filter of the segment where the bank and the filters part, if any.
testing::AssertionResult step_alike(OctaveFilterBank& bank, std::array<OctaveFilter, kOctaveFilters>& filters,
                                    const Segment& segment, uint32_t& state, std::size_t& changes) {
  for (std::size_t n = 0; n < segment.samples; ++n) {
    if (n % kCapacitorPeriod == 0) {
      const std::size_t filter = changes % kOctaveFilters;
      const float capacitor_f = kCapacitorFactors[changes % kCapacitorFactors.size()] * kOctaveCapacitors[filter];
      bank.set_capacitors(filter, capacitor_f);
      filters[filter].set_capacitors(capacitor_f);
      ++changes;
    }
    std::array<double, kOctaveFilters> x;
    for (double& xi : x) xi = segment.input(state);
    const std::array<float, kOctaveFilters> out = bank.process(x);
    for (std::size_t i = 0; i < kOctaveFilters; ++i) {
      const float expected = filters[i].process(x[i]);
      const std::array<double, 3> voltage = bank.voltage(i);
      bool same = bits(out[i]) == bits(expected) && bank.capacitor(i) == filters[i].capacitor();
      for (std::size_t j = 0; j < 3; ++j) same = same && bits(voltage[j]) == bits(filters[i].voltage()[j]);
      if (!same) {
        return testing::AssertionFailure() << "sample " << n << ", filter " << i << ": " << out[i] << " for "
                                           << expected;
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(OctaveFilterBank, StepsTheBitsOfSixLoneFiltersOnEveryPath) {
  for (double rate : {8000.0, 48000.0, 96000.0}) {
    for (VectorPath path : {VectorPath::kSse2, VectorPath::kAvx2}) {
      if (!vector_path_supported(path)) continue;
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << vector_path_name(path));
      OctaveFilterBank bank(rate, kOctaveCapacitors);
      bank.set_vector_path(path);
      ASSERT_EQ(bank.vector_path(), path);
      std::array<OctaveFilter, kOctaveFilters> filters = lone_filters(rate);
      const uint32_t seed = 0x6C8E9CF5u;
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      uint32_t state = seed;
      std::size_t changes = 0;
      for (const Segment& segment : kSegments) {
        SCOPED_TRACE(segment.name);
        if (segment.reset_first) {
          bank.reset();
          for (OctaveFilter& filter : filters) filter.reset();
        }
        ASSERT_TRUE(step_alike(bank, filters, segment, state, changes));
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
