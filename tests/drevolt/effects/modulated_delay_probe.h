#pragma once
// Measurements shared by the chorus and flanger tests: both read a modulated delay line through a
// cubic read, which is exact on a ramp, so a ramp input shows the read delay sample by sample.
#include <cstddef>
#include <vector>

#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt::fx_test {

// How a ramp probes one effect's read delay.
struct RampProbe {
  // Rise per sample: small enough that the ramp stays precise in float over the measured span.
  float slope;
  // Samples left out at the start, before the read settles.
  int settle_samples;
  // What the ramp's lag holds beyond the read delay: 1 where the read comes before this sample's write.
  float extra_lag_samples;
};

// The read delay per channel, in samples, one entry a measured sample.
struct MeasuredDelays {
  std::vector<float> left, right;
};

template <typename Effect>
MeasuredDelays measure_delays(Effect& effect, const FxSettings& s, int samples, const RampProbe& probe) {
  MeasuredDelays d;
  for (int n = 0; n < samples; ++n) {
    const float x = probe.slope * static_cast<float>(n);
    const StereoFrame out = effect.process(s, {x, x});
    if (n < probe.settle_samples) continue;
    d.left.push_back((x - out.left) / probe.slope - probe.extra_lag_samples);
    d.right.push_back((x - out.right) / probe.slope - probe.extra_lag_samples);
  }
  return d;
}

// True when both renders hold equal frames, sample by sample.
inline bool same(const std::vector<StereoFrame>& a, const std::vector<StereoFrame>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].right != b[i].right) return false;
  }
  return true;
}

}  // namespace drevolt::fx_test
