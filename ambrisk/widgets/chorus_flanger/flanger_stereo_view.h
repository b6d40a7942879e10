#pragma once

// FlangerStereoView: the flanger's comb response for the current left and right delay, between the two
// extremes of the sweep, on a linear 0..10 kHz axis. Display only; it animates whenever the editor
// redraws, its time counted from its state's creation on the clock it is given. Window thread.

#include "ambrisk/widgets/animated_display.h"
#include "ambrisk/widgets/curves/flanger_comb.h"
#include "toolkit/geometry.h"
#include "toolkit/paint/painter.h"

namespace ambrisk {

struct FlangerStereoSettings {
  float rate_hz = 1.0f;
  float depth_ms = 0.0f;
  float delay_ms = 0.0f;
  FlangerComb comb;
  float phase = 0.0f;  // the right LFO's offset in cycles
  bool triangle = false;
  toolkit::Color color;        // left channel
  toolkit::Color right_color;  // right channel
};

// The four delays the view draws, in samples at 48000 Hz.
struct FlangerDelays {
  float left = 1.0f;
  float right = 1.0f;
  float lowest = 1.0f;
  float highest = 1.0f;
};
FlangerDelays flanger_delays(const FlangerStereoSettings& settings, double now_s);

// Draws the view over the bounds at animation time `now_s`.
void draw_flanger_stereo(toolkit::Painter& painter, const FlangerStereoSettings& settings, const toolkit::Rect& bounds,
                         double now_s);

template <class Msg>
using FlangerStereoView = AnimatedDisplay<Msg, FlangerStereoSettings, draw_flanger_stereo>;

}  // namespace ambrisk
