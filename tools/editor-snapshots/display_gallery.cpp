// The display-only plots (tone curves, chorus voices, flanger stereo, distortion curves), each at
// 240 × 120 and 480 × 240, in typical and extreme settings, for review by eye.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ambrisk/widgets/chorus_flanger/chorus_voices_view.h"
#include "ambrisk/widgets/chorus_flanger/flanger_stereo_view.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/tone_curves/distortion_curves.h"
#include "ambrisk/widgets/tone_curves/tone_curves.h"
#include "drevolt/synthesis/compact/octave_filter_response.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {
namespace {

using namespace ambrisk;
using toolkit::Painter;
using toolkit::Rect;

// The moment of the animation the chorus and flanger pictures show.
constexpr double kAnimationTimeS = 1.37;
// Empty space on each side of a plot, so that anything drawn past its bounds shows up in the
// picture instead of being cut at the edge.
constexpr float kMargin = 10.0f;

const toolkit::Size kSizes[] = {{240.0f, 120.0f}, {480.0f, 240.0f}};

// The tone panels sample 240 levels from 20 Hz to 20 kHz.
std::vector<float> sampled_db(const std::function<float(float)>& magnitude) {
  // Dividing by 239, not 240, makes the first sample exactly 20 Hz and the last 20 kHz. Steps are
  // equal in ratio, so each decade gets about 80 samples. A magnitude of 1 becomes 0 dB, and 0
  // becomes minus infinity.
  std::vector<float> levels;
  for (int i = 0; i < 240; ++i) {
    const float f = 20.0f * std::pow(1000.0f, static_cast<float>(i) / 239.0f);
    levels.push_back(20.0f * std::log10(magnitude(f)));
  }
  return levels;
}

std::vector<ToneCurve> octave_rows() {
  static const char* const names[] = {"C1", "C2", "C3", "C4", "C5", "C6"};
  const Color colors[] = {ACCENT, ACCENT_PINK, ACCENT_BLUE, ACCENT_CYAN, ACCENT_GREEN, ACCENT_TEAL};
  std::vector<ToneCurve> curves;
  // Names and colours are matched to the filter row by index, so both arrays need an entry for
  // each of the six rows.
  for (unsigned row = 0; row < 6; ++row) {
    curves.push_back({sampled_db([row](float f) { return drevolt::octave_filter_response(row, 1.0f, f); }), names[row],
                      colors[row]});
  }
  return curves;
}

std::vector<ToneCurve> broken_curves() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The square law rises by 40 dB per decade, from about -68 dB at 20 Hz to +52 dB at 20 kHz, to
  // push the curve far up and down.
  std::vector<float> wild = sampled_db([](float f) { return std::pow(f / 1000.0f, 2.0f); });
  // Twenty missing values in a row, roughly 360 to 620 Hz, followed further up by a single
  // infinite one, test both a gap and a lone bad point. All indices lie within the 240 samples.
  for (int i = 100; i < 120; ++i) wild[static_cast<std::size_t>(i)] = nan;
  wild[200] = std::numeric_limits<float>::infinity();
  return {{wild, "wild", ACCENT}};
}

// These settings are filled by position, so the values must keep the order of the fields. Swapping
// two floats would still compile and simply draw another picture.
ChorusVoicesSettings chorus_typical() {
  return {0.8f, 4.0f, 12.0f, 0.8f, 0.25f, 6000.0f, 0.5f, 3, false, ACCENT_PINK, ACCENT_CYAN};
}
ChorusVoicesSettings chorus_extreme() {
  return {10.0f, 15.0f, 25.0f, 1.0f, 0.5f, 20000.0f, 1.0f, 6, true, ACCENT_PINK, ACCENT_CYAN};
}

FlangerStereoSettings flanger_typical() {
  return {0.3f, 1.5f, 2.0f, {0.5f, 0.5f, 8000.0f}, 0.25f, false, ACCENT, ACCENT_CYAN};
}
FlangerStereoSettings flanger_extreme() {
  return {10.0f, 7.0f, 1.0f, {-0.95f, 1.0f, 20000.0f}, 0.5f, true, ACCENT, ACCENT_CYAN};
}

DistortionSettings distortion_typical() {
  return {{drevolt::DistortionShape::Soft, 4.0f, 0.1f}, 0.6f, 80.0f, 3.0f, 200.0f, 0.5f, ACCENT};
}
// Changes the shape as well as the amounts, so the plot is tried on a different kind of curve and
// not just a steeper one.
DistortionSettings distortion_extreme() {
  return {{drevolt::DistortionShape::Fold, 20.0f, 0.9f}, 0.0f, 1000.0f, 12.0f, 2000.0f, 0.0f, ACCENT};
}

struct Display {
  std::string name;
  // Receives the bounds at drawing time, so one entry serves every size.
  std::function<void(Painter&, const Rect&)> draw;
};

// The settings are built inside the lambdas, anew at each draw. The animated plots get a fixed
// time, so repeated runs show the same moment.
std::vector<Display> displays() {
  return {
      {"tone-curves-typical", [](Painter& p, const Rect& r) { draw_tone_curves(p, octave_rows(), r); }},
      {"tone-curves-extreme", [](Painter& p, const Rect& r) { draw_tone_curves(p, broken_curves(), r); }},
      {"chorus-voices-typical", [](Painter& p, const Rect& r) { draw_chorus_voices(p, chorus_typical(), r, kAnimationTimeS); }},
      {"chorus-voices-extreme", [](Painter& p, const Rect& r) { draw_chorus_voices(p, chorus_extreme(), r, kAnimationTimeS); }},
      {"flanger-stereo-typical", [](Painter& p, const Rect& r) { draw_flanger_stereo(p, flanger_typical(), r, kAnimationTimeS); }},
      {"flanger-stereo-extreme", [](Painter& p, const Rect& r) { draw_flanger_stereo(p, flanger_extreme(), r, kAnimationTimeS); }},
      {"distortion-curves-typical", [](Painter& p, const Rect& r) { draw_distortion_curves(p, distortion_typical(), r); }},
      {"distortion-curves-extreme", [](Painter& p, const Rect& r) { draw_distortion_curves(p, distortion_extreme(), r); }},
  };
}

// The casts drop the decimals of the float sizes, giving for example "-240x120".
std::string size_suffix(toolkit::Size size) {
  return "-" + std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

}  // namespace

// Combines eight displays with two sizes into 16 snapshots, with both sizes of a display next to
// each other.
std::vector<Snapshot> display_snapshots() {
  std::vector<Snapshot> all;
  for (const Display& display : displays()) {
    for (toolkit::Size size : kSizes) {
      const Rect bounds{kMargin, kMargin, size.width, size.height};
      // The canvas adds the margin on both sides, so a 240 by 120 plot gets 260 by 140. The
      // drawing function and the bounds are captured by value because the list of displays is gone
      // once this function returns, while the snapshot is drawn later.
      all.push_back({display.name + size_suffix(size), {size.width + 2 * kMargin, size.height + 2 * kMargin},
                     SURFACE_SECTION, [draw = display.draw, bounds](Painter& p) { draw(p, bounds); }});
    }
  }
  return all;
}

}  // namespace snapshots
