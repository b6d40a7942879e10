#pragma once
// The response curves of the organ page's tone panels, 240 levels in dB each from 20 Hz to 20 kHz on a
// logarithmic axis, computed afresh at every build from the current plain parameter values: the
// Continental's flute and reed voice paths, the Compact's six octave filter rows and its three
// sharp-voice resonators. Pure; window thread in practice.
#include <cstddef>
#include <vector>

#include "ambrisk/widgets/tone_curves/tone_curves.h"

namespace vornikel {

inline constexpr std::size_t kToneCurvePoints = 240;
// A linear magnitude floor: no curve level lies below -180 dB.
inline constexpr double kMagnitudeFloor = 1e-9;

// The frequency of curve point k: 20 · 1000^(k / 239) Hz.
double tone_curve_frequency_hz(std::size_t k);

// The Continental voices' passband levels in dB for a drawbar at plain value 0..8: a full "~" drawbar
// sits 19 dB above a full "M" drawbar; a drawbar at 0 (or not a number) is 120 dB below full.
float flute_level_db(float drawbar);
float reed_level_db(float drawbar);

// The second-order low cut shared by both Continental curves; off (1) below 20 Hz or for NaN.
double low_cut_factor(double frequency_hz, float low_cut_hz);

// The flute path: a second-order low-pass whose -3 dB point is the Flute Corner, after the low cut.
ambrisk::ToneCurve flute_curve(float flute_corner_hz, float low_cut_hz, float level_db);
// The reed path: a high shelf over a first-order high-pass at 2 kHz, tilt 0..1, after the low cut.
ambrisk::ToneCurve reed_curve(float reed_tilt, float low_cut_hz, float level_db);
// "C2" .. "C7": the engine's octave filter responses for the Round Filter Scale.
std::vector<ambrisk::ToneCurve> octave_tone_curves(float round_scale);
// "Oboe", "Trumpet", "Strings": the engine's resonators, their frequencies times the Sharp Voices factor.
std::vector<ambrisk::ToneCurve> resonator_curves(float sharp_shift);

}  // namespace vornikel
