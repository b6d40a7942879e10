#pragma once

// DistortionCurves: what the distortion settings do, in four small plots: the transfer curve, a sine
// before and after the shaper, the harmonics of the shaped sine weighted by the tone filters, and the
// filter responses. Display only: no state, no messages, events ignored. Window thread.

#include <cstddef>

#include "ambrisk/widgets/curves/curve_points.h"
#include "ambrisk/widgets/display_box.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

struct DistortionSettings {
  ShaperSettings shaper;
  float tone = 1.0f;  // 0..1
  float low_cut_hz = 20.0f;
  float presence_db = 0.0f;
  float crossover_hz = 200.0f;
  float keep = 0.0f;  // clean lows; 0 hides their curve
  toolkit::Color color;
};

// Where the four plots sit, from the display's bounds; not scaled by the UI scale.
struct DistortionLayout {
  toolkit::Rect transfer;  // square
  toolkit::Rect waves;
  toolkit::Rect harmonics;  // the bars stand on its bottom
  toolkit::Rect filters;
  float title_y = 0.0f;  // the "in and out" title
};
DistortionLayout distortion_layout(const toolkit::Rect& bounds);

// Whether the bias makes even harmonics, which the bars then show in cyan.
bool shows_even_harmonics(float bias);
// Bar k (0 for the fundamental) of the harmonics plot for a level: full height at 1.3 or more, at least
// 1 px high, standing on the plot's bottom.
toolkit::Rect harmonic_bar(const toolkit::Rect& plot, std::size_t k, float level);
// Its colour: the fundamental in TRACK, the others fading in up to a level of 0.5.
toolkit::Color harmonic_bar_color(const DistortionSettings& settings, std::size_t k, float level);

void draw_distortion_curves(toolkit::Painter& painter, const DistortionSettings& settings, const toolkit::Rect& bounds);

template <class Msg>
class DistortionCurves final : public toolkit::Widget<Msg> {
 public:
  explicit DistortionCurves(DistortionSettings settings) : settings_(settings) {}

  toolkit::SizeRules size_rule() const override { return rules_; }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                            const toolkit::SizeLimits& limits) override {
    return display_box(rules_, limits);
  }
  void draw(toolkit::StateTree&, toolkit::Painter& painter, const toolkit::DrawContext&, const toolkit::LayoutBox& box,
            const toolkit::Cursor&) const override {
    draw_distortion_curves(painter, settings_, box.bounds);
  }

 private:
  DistortionSettings settings_;
  toolkit::SizeRules rules_{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
};

}  // namespace ambrisk
