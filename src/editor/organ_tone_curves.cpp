/*
 * Computes the plotted curves by evaluating a magnitude formula at a common set of frequencies and
 * converting each result to dB. The drawbar functions give a voice's level, which the flute and
 * reed curves take as their gain and combine with a shared low cut. The octave rows come from the
 * engine's own filter response, while the resonator curves use a band-pass formula fed with the
 * engine's voicing. Out-of-range and NaN parameters are caught before they reach a division.
 */
#include "src/editor/organ_tone_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "ambrisk/widgets/looks/palette.h"
#include "drevolt/synthesis/compact/compact_voicing.h"
#include "drevolt/synthesis/compact/octave_filter_response.h"

namespace vornikel {

namespace {

using ambrisk::ToneCurve;

constexpr toolkit::Color kReedColour{0.72f, 0.22f, 0.18f, 1.0f};

struct NamedColour {
  std::string_view name;
  toolkit::Color color;
};

constexpr std::array<NamedColour, 6> kOctaveRows{{
    {"C2", {0.45f, 0.65f, 0.95f, 1.0f}},
    {"C3", {0.4f, 0.75f, 0.85f, 1.0f}},
    {"C4", {0.4f, 0.8f, 0.65f, 1.0f}},
    {"C5", {0.75f, 0.8f, 0.4f, 1.0f}},
    {"C6", {0.95f, 0.7f, 0.35f, 1.0f}},
    {"C7", {0.95f, 0.5f, 0.4f, 1.0f}},
}};

// In the order of the engine's resonators: oboe and piccolo, trumpet, strings.
constexpr std::array<NamedColour, drevolt::kResonators> kResonatorNames{{
    {"Oboe", ambrisk::ACCENT},
    {"Trumpet", kReedColour},
    {"Strings", {0.95f, 0.76f, 0.3f, 1.0f}},
}};

// The root of 4x⁴ + 21x² − 1 = 0: there the flute low-pass is 3.01 dB down, so the corner knob names
// the plotted path's -3 dB frequency.
constexpr double kFluteCornerRatio = 0.2172436;
constexpr double kReedShelfHz = 2000.0;
constexpr float kLowCutOffBelowHz = 20.0f;
constexpr float kFluteLevelOffsetDb = 19.0f;
// The flute offset less 120: 19 - 120 = -101, so both voices fall by the same amount from full to
// silent.
constexpr float kFluteSilentDb = -101.0f;
constexpr float kReedSilentDb = -120.0f;

// The floor keeps log10 away from zero, where it would give minus infinity.
float to_db(double magnitude) { return static_cast<float>(20.0 * std::log10(std::max(magnitude, kMagnitudeFloor))); }

double from_db(double level_db) { return std::pow(10.0, level_db / 20.0); }

// NaN-safe: a NaN input gives `low`.
double at_least(double value, double low) { return value >= low ? value : low; }

float drawbar_level_db(float drawbar) {
  // Full is 8, and larger values count as 8: 8 gives 0 dB, 4 gives about -6 dB and 1 about -18 dB.
  // The 1e-6 floor is -120 dB.
  return static_cast<float>(20.0 * std::log10(std::max(std::min(drawbar, 8.0f) * 0.125, 1e-6)));
}

// An infinite drawbar counts as silent, not as full.
bool sounding(float drawbar) { return std::isfinite(drawbar) && drawbar > 0.0f; }

template <class Magnitude>
ToneCurve sampled_curve(std::string_view name, toolkit::Color color, Magnitude magnitude) {
  ToneCurve curve{{}, name, color};
  curve.levels_db.reserve(kToneCurvePoints);
  for (std::size_t k = 0; k < kToneCurvePoints; ++k)
    curve.levels_db.push_back(to_db(magnitude(tone_curve_frequency_hz(k))));
  return curve;
}

}  // namespace

double tone_curve_frequency_hz(std::size_t k) {
  // Dividing by the count less one puts both ends on the axis limits: k = 0 gives 20 Hz and k =
  // 239 gives 20000 Hz. Neighbouring points differ by a factor of about 1.029.
  return 20.0 * std::pow(1000.0, static_cast<double>(k) / static_cast<double>(kToneCurvePoints - 1));
}

float flute_level_db(float drawbar) {
  return sounding(drawbar) ? drawbar_level_db(drawbar) + kFluteLevelOffsetDb : kFluteSilentDb;
}

float reed_level_db(float drawbar) { return sounding(drawbar) ? drawbar_level_db(drawbar) : kReedSilentDb; }

double low_cut_factor(double frequency_hz, float low_cut_hz) {
  // Written as a negated test because every comparison with NaN is false; a plain "below 20" would
  // let NaN through.
  if (!(low_cut_hz >= kLowCutOffBelowHz)) return 1.0;
  const double ratio = frequency_hz / low_cut_hz;
  const double r = ratio * ratio;
  // At the cut frequency r is 1 and the factor 0.707, or -3 dB; an octave below, r is 0.25 and the
  // factor about 0.243, or -12.3 dB.
  return r / std::sqrt(r * r + 1.0);
}

ToneCurve flute_curve(float flute_corner_hz, float low_cut_hz, float level_db) {
  const double corner_hz = at_least(flute_corner_hz, 1.0);
  const double gain = from_db(level_db);
  return sampled_curve("~ flute", ambrisk::ACCENT, [&](double f) {
    // At the corner x is 0.2172, damping 1.086 and spring 0.906; the root of their squares' sum is
    // 1.414, hence -3 dB.
    const double x = f / corner_hz * kFluteCornerRatio;
    const double damping = 5.0 * x;
    const double spring = 1.0 - 2.0 * x * x;
    return gain * low_cut_factor(f, low_cut_hz) / std::sqrt(damping * damping + spring * spring);
  });
}

ToneCurve reed_curve(float reed_tilt, float low_cut_hz, float level_db) {
  // NaN is tested apart because clamp would pass it on; it counts as no tilt.
  const double tilt = std::isnan(reed_tilt) ? 0.0 : std::clamp(static_cast<double>(reed_tilt), 0.0, 1.0);
  const double gain = from_db(level_db);
  return sampled_curve("M reed", kReedColour, [&](double f) {
    const double y = f / kReedShelfHz;
    const double high_pass = 1.0 + y * y;
    // Real and imaginary part of 1 + 2 · tilt · jy / (1 + jy). At full tilt the magnitude is 2.236
    // (+7 dB) at 2 kHz and nears 3 (+9.5 dB) far above it; at tilt 0 it is 1 everywhere.
    const double real = 1.0 + 2.0 * tilt * y * y / high_pass;
    const double imaginary = 2.0 * tilt * y / high_pass;
    return gain * low_cut_factor(f, low_cut_hz) * std::hypot(real, imaginary);
  });
}

std::vector<ToneCurve> octave_tone_curves(float round_scale) {
  std::vector<ToneCurve> curves;
  curves.reserve(kOctaveRows.size());
  for (unsigned row = 0; row < kOctaveRows.size(); ++row) {
    curves.push_back(sampled_curve(kOctaveRows[row].name, kOctaveRows[row].color, [&](double f) {
      // The row number goes straight to the engine, so the order of kOctaveRows must match its
      // filter rows.
      return static_cast<double>(drevolt::octave_filter_response(row, round_scale, static_cast<float>(f)));
    }));
  }
  return curves;
}

std::vector<ToneCurve> resonator_curves(float sharp_shift) {
  const drevolt::CompactVoicing voicing;
  std::vector<ToneCurve> curves;
  curves.reserve(kResonatorNames.size());
  for (std::size_t i = 0; i < kResonatorNames.size(); ++i) {
    const drevolt::CompactResonatorSetting& resonator = voicing.resonators[i];
    // The lower bounds here and on q keep both divisions below away from zero, also for a NaN
    // shift.
    const double centre_hz = at_least(static_cast<double>(resonator.frequency_hz) * sharp_shift, 1.0);
    const double q = at_least(resonator.q, 0.5);
    const double peak = from_db(resonator.gain_db);
    curves.push_back(sampled_curve(kResonatorNames[i].name, kResonatorNames[i].color, [&](double f) {
      const double t = f / centre_hz;
      const double u = t / q;
      const double detune = 1.0 - t * t;
      // At the centre detune is 0 and the fraction 1, leaving the peak gain. An octave above with
      // q = 5, u is 0.4 and detune -3, so the level is about 17.6 dB lower.
      return peak * u / std::max(std::sqrt(u * u + detune * detune), 1e-9);
    }));
  }
  return curves;
}

}  // namespace vornikel
