#pragma once

// ChorusVoicesView: the delay of each chorus voice over the last three seconds as the LFO moves it,
// voices coloured by stereo position, a drift band and the wet tone filter's curve. Display only; it
// animates whenever the editor redraws, its time counted from its state's creation on the clock it is
// given (the editor's, a fake one in tests). Window thread.

#include <cstdint>

#include "ambrisk/widgets/animated_display.h"
#include "toolkit/geometry.h"
#include "toolkit/paint/painter.h"

namespace ambrisk {

struct ChorusVoicesSettings {
  float rate_hz = 1.0f;
  float depth_ms = 0.0f;
  float delay_ms = 0.0f;
  float spread = 0.0f;        // 0..1
  float phase = 0.0f;         // cycles between successive voices
  float tone_hz = 20000.0f;   // wet low-pass; 20000 or more is off
  float drift = 0.0f;
  std::uint8_t voices = 1;    // shown as 1..4
  bool triangle = false;      // LFO shape, otherwise sine
  toolkit::Color color;       // a fully left voice
  toolkit::Color right_color; // a fully right voice
};

// Draws the view over the bounds at animation time `now_s`.
void draw_chorus_voices(toolkit::Painter& painter, const ChorusVoicesSettings& settings, const toolkit::Rect& bounds,
                        double now_s);

template <class Msg>
using ChorusVoicesView = AnimatedDisplay<Msg, ChorusVoicesSettings, draw_chorus_voices>;

}  // namespace ambrisk
