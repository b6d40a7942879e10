/*
 * Turns tab switches and knee settings into plain target values and keeps no state. The booster's
 * on tab is tested first in both functions, since it decides whether the flute gains come from the
 * booster tabs or from the voice table, and whether there is any sharpening at all.
 */
#include "drevolt/synthesis/compact/tab_matrix.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {
namespace {

// One past the last voice tab, so it must be ruled out before it is used as an index.
constexpr std::size_t kNoTab = kVoiceTabs;

// The voice tab behind each gain (3 * voice + footage), or none.
constexpr std::array<std::size_t, kTabGains> kTabOfGain = {
    0,      1, 4,       // flute 16', 8', 4'
    kNoTab, 2, 5,       // oboe 8', piccolo 4'
    kNoTab, 3, kNoTab,  // trumpet 8'
    1,      4, 6,       // strings 16', 8', 4'
};

// Infinities give 0 as well as NaN, because the finite test comes before the clamp.
float unit_or_zero(float x) { return std::isfinite(x) ? safe_clamp(x, 0.0f, 1.0f) : 0.0f; }

}  // namespace

std::array<float, kTabGains> tab_gain_targets(const CompactVoicing& voicing) {
  std::array<float, kTabGains> targets{};
  if (voicing.booster_tabs[kBoosterOnTab]) {
    // Voice 0 is the flute, so f is already the gain index; the other nine gains keep the 0 they
    // were initialised with.
    for (std::size_t f = 0; f < kFootages; ++f) targets[f] = voicing.booster_tabs[f] ? 1.0f : 0.0f;
    return targets;
  }
  for (std::size_t i = 0; i < kTabGains; ++i) {
    const std::size_t tab = kTabOfGain[i];
    // One tab can feed two gains: tab 1 sets both flute 8' and strings 16'.
    targets[i] = tab != kNoTab && voicing.voice_tabs[tab] ? 1.0f : 0.0f;
  }
  return targets;
}

float booster_target(const CompactVoicing& voicing) {
  if (!voicing.booster_tabs[kBoosterOnTab]) return 0.0f;
  if (voicing.booster_tabs[kAllBoosterTab]) return 1.0f;
  const float knee = unit_or_zero(voicing.knee);
  const float sharp = unit_or_zero(voicing.booster_sharpness);
  const float depth = unit_or_zero(voicing.knee_depth);
  // Sharpness 0.25 with depth 0.5 and knee 0.5 gives 0.5; sharpness 0.8 with depth and knee at 1
  // is held to 1.
  return nan_min(sharp + depth * knee, 1.0f);
}

}  // namespace drevolt
