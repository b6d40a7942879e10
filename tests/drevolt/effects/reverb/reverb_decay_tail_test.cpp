#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drevolt/effects/eq/biquad_design.h"
#include "drevolt/effects/reverb/reverb.h"
#include "drevolt/effects/reverb/reverb_decay.h"

namespace drevolt {
namespace {

constexpr float kRate = 44100.0f;

// Direct-form biquad in double, enough to band-limit a measured response.
struct TestBiquad {
  BiquadCoefficients c;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double process(double x) {
    const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Decay time of a response from its Schroeder energy decay curve: the slope between -5 and
// -25 dB, extended to 60 dB.
double schroeder_decay_s(const std::vector<double>& response, double rate) {
  std::vector<double> remaining(response.size());
  double sum = 0.0;
  for (std::size_t n = response.size(); n-- > 0;) {
    sum += response[n] * response[n];
    remaining[n] = sum;
  }
  const auto time_at_db = [&](double db) {
    const double level = remaining[0] * std::pow(10.0, db / 10.0);
    std::size_t n = 0;
    while (n < remaining.size() && remaining[n] > level) ++n;
    return static_cast<double>(n) / rate;
  };
  return 3.0 * (time_at_db(-25.0) - time_at_db(-5.0));
}

// One long impulse response per type, damping 0: the part below 500 Hz must decay by 60 dB in
// the time the decay maths promise.
TEST(ReverbDecayTail, LowFrequencyDecayMatchesTheDecayTime) {
  for (ReverbType type : {ReverbType::Room, ReverbType::Hall, ReverbType::Plate}) {
    SCOPED_TRACE(static_cast<int>(type));
    const float size = 0.5f;
    const double expected_s = reverb_decay_time_s(type, size);
    Reverb reverb(kRate);
    const EqBand low_pass{EqBandKind::HighCut, 500.0f, 0.0f, 0.0f};
    TestBiquad first{design_biquad(low_pass, kRate)};
    TestBiquad second{design_biquad(low_pass, kRate)};
    const auto samples = static_cast<int>((1.2 * expected_s + 0.3) * kRate);
    std::vector<double> response;
    response.reserve(static_cast<std::size_t>(samples));
    for (int n = 0; n < samples; ++n) {
      const float x = n == 0 ? 1.0f : 0.0f;
      const StereoFrame out = reverb.process({type, size, 0.0f, 1.0f}, x, x);
      response.push_back(second.process(first.process(out.left)));
    }
    const double measured_s = schroeder_decay_s(response, kRate);
    EXPECT_NEAR(measured_s, expected_s, 0.15 * expected_s);
  }
}

}  // namespace
}  // namespace drevolt
