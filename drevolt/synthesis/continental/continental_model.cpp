/*
 * Renders one sample by closing key contacts, summing tones onto busbars, mixing those by smoothed
 * levels and running the mix through a flute and a reed path in parallel. Settings become targets
 * that the levels glide to, and once every glide rests, the smoothing is skipped until a setting
 * or the held-key count changes. Non-finite settings are replaced or ignored before they reach the
 * smoothed levels or the flute circuit.
 */
#include "drevolt/synthesis/continental/continental_model.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "drevolt/safe_math.h"
#include "drevolt/synthesis/voicing_smoothing.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr float kMinSampleRate = 8000.0f;
constexpr double kFluteResistance = 10000.0;
constexpr float kMinCornerHz = 40.0f;
constexpr float kMaxCornerHz = 12000.0f;
constexpr float kBuildCornerHz = 150.0f;
// Puts the analog -3 dB point of the ladder (20 kohm in, 10 kohm between, equal capacitors, no
// load) at the corner: C = kCornerFactor / (2 pi f R).
constexpr float kCornerFactor = 0.2172436f;
constexpr double kMinCapacitance = 1e-15;
constexpr float kTiltOmega = 12566.371f;  // 2 pi 2000 Hz
constexpr float kLowpassFloor = 1e-20f;
constexpr float kCircuitFloor = 1e-30f;
constexpr float kOutputScale = 0.015f;
constexpr float kTiltBoost = 2.0f;
constexpr float kMaxSlider = 8.0f;
// The fourth slider drives this many busbars, which follow the three that have a slider each.
constexpr std::size_t kMixtureRanks = 4;

// 20 dB gives 10 and -20 dB gives 0.1. Callers test for a finite db first and choose their own
// fallback.
float db_gain(float db, float lo, float hi) { return std::pow(10.0f, safe_clamp(db, lo, hi) / 20.0f); }

// The capacitance that puts the flute circuit's corner at `corner_hz` (clamped to 40..12000).
double flute_capacitance(float corner_hz) {
  const float f = safe_clamp(corner_hz, kMinCornerHz, kMaxCornerHz);
  // At 150 Hz this is 0.2172436 / (2 pi * 150 * 10000), about 23 nF.
  const auto c = static_cast<float>(kCornerFactor / (kTwoPi<double> * f * kFluteResistance));
  return std::fmax(static_cast<double>(c), kMinCapacitance);
}

void set_flute_components(ToneCircuit& circuit, float corner_hz) {
  circuit.r1 = circuit.r2 = kFluteResistance;
  circuit.c1 = circuit.c2 = flute_capacitance(corner_hz);
  circuit.r_source = kFluteResistance;
  // An infinite load resistance stands for an unloaded output, which kCornerFactor assumes.
  circuit.r_load = std::numeric_limits<double>::infinity();
  circuit.prewarp_hz = corner_hz > 0.0f ? corner_hz : 0.0f;
  circuit.update_coefficients();
}

}  // namespace

float slider_level(float slider, float level_curve) {
  // An infinite slider gives 0, not the full level.
  if (!std::isfinite(slider) || !(slider > 0.0f)) return 0.0f;
  const float curve = std::isfinite(level_curve) ? safe_clamp(level_curve, 0.25f, 4.0f) : 1.0f;
  // Slider 4 gives 0.5 with curve 1 and 0.25 with curve 2; anything above 8 gives 1.
  return std::pow(std::fmin(slider, kMaxSlider) * 0.125f, curve);
}

float trimmed_slider_level(float slider, float level_curve, float trim_db) {
  const float level = slider_level(slider, level_curve);
  // The trim multiplies after the curve, so a slider at 8 with a trim of 20 dB gives 10.
  return std::isfinite(trim_db) ? level * db_gain(trim_db, -24.0f, 24.0f) : level;
}

float flute_gain_target(float db) { return std::isfinite(db) ? db_gain(db, -60.0f, 36.0f) : 1.0f; }

// Members are initialised in their declared order, and sample_rate_ is declared ahead of the
// period and coefficients derived from it. last_flute_hz_ starts at the corner the circuit is
// built with below, so a first setting of 150 Hz causes no rebuild.
ContinentalModel::ContinentalModel(float sample_rate)
    : sample_rate_(nan_max(sample_rate, kMinSampleRate)),
      sample_period_(1.0f / sample_rate_),
      tilt_coeff_(1.0f - std::exp(-kTiltOmega / sample_rate_)),
      last_flute_hz_(kBuildCornerHz),
      smoothing_coeff_(voicing_smoothing_coeff(sample_rate_)) {
  flute_circuit_.sample_rate = std::isfinite(sample_rate_) ? sample_rate_ : kMinSampleRate;
  set_flute_components(flute_circuit_, kBuildCornerHz);
}

void ContinentalModel::clear() {
  manual.clear();
  flute_circuit_.reset();
  tilt_lowpass_ = 0.0f;
  low_cut_.reset();
  key_load_gain_ = 1.0f;
  // The key-load gain was just changed outside the smoothing. Without this, unchanged settings and
  // an equal held count would skip the smoothing and leave the gain at 1.
  settled_ = false;
}

void ContinentalModel::update_flute_corner(float corner_hz) {
  // The comparison uses the requested corner before clamping, and a non-finite request keeps the
  // present circuit.
  if (!std::isfinite(corner_hz) || corner_hz == last_flute_hz_) return;
  set_flute_components(flute_circuit_, corner_hz);
  last_flute_hz_ = corner_hz;
}

std::array<float, ContinentalModel::kSliders> ContinentalModel::slider_levels(const ContinentalVoicing& voicing) {
  std::array<float, kSliders> levels{};
  for (std::size_t i = 0; i < kTrimmedSliders; ++i) {
    // Each slider has its own cache, so sliders with different settings do not displace each
    // other's result.
    levels[i] = trimmed_levels_[i](voicing.slider_levels[i], voicing.level_curve, voicing.slider_trims_db[i]);
  }
  for (std::size_t i = kTrimmedSliders; i < kSliders; ++i) {
    levels[i] = output_levels_[i - kTrimmedSliders](voicing.slider_levels[i], voicing.level_curve);
  }
  return levels;
}

void ContinentalModel::smooth_busbar_levels(const std::array<float, kSliders>& levels,
                                            const ContinentalVoicing& voicing) {
  // The four mixture targets start at 0 and are filled in by the loop below.
  std::array<float, kBusbars> targets{levels[0], levels[1], levels[2]};
  for (std::size_t j = 0; j < kMixtureRanks; ++j) {
    const float weight =
        std::isfinite(voicing.mixture_weights[j]) ? safe_clamp(voicing.mixture_weights[j], 0.0f, 2.0f) : 0.0f;
    // A weight of 1.5 with the fourth slider's level at 0.5 gives a target of 0.75.
    targets[3 + j] = weight * levels[3];
  }
  busbar_levels_settled_ = true;
  for (std::size_t b = 0; b < kBusbars; ++b) {
    // The smoothing call stands left of && so that it runs for every busbar; the other way round,
    // one unsettled busbar would stop the rest from gliding.
    busbar_levels_settled_ = smooth_toward_rests(busbar_levels_[b], targets[b], smoothing_coeff_) && busbar_levels_settled_;
  }
}

float ContinentalModel::flute_output(float mix) {
  // A non-finite mix enters as 0 because the circuit keeps state, where a NaN could persist into
  // later samples.
  const double v2 = flute_circuit_.process(std::isfinite(mix) ? mix : 0.0f);
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // nan_min and nan_max give the bits of fmin and fmax without the library's calls.
  const auto out = static_cast<float>(nan_min(nan_max(v2, -kFloatMax), kFloatMax));
  return std::fabs(out) < kCircuitFloor ? 0.0f : out;
}

bool ContinentalModel::levels_settled_for(const ContinentalVoicing& voicing) const {
  static_assert(sizeof(ContinentalVoicing) == 20 * sizeof(float), "plain floats without padding");
  // The bytes are compared, so a NaN setting with unchanged bits counts as equal and does not
  // force smoothing on each sample. The held count is checked too because the key-load target
  // depends on it.
  return settled_ && settled_held_count_ == manual.held_count() &&
         std::memcmp(&settled_voicing_, &voicing, sizeof voicing) == 0;
}

void ContinentalModel::smooth_levels(const ContinentalVoicing& voicing) {
  const std::array<float, kSliders> levels = slider_levels(voicing);
  smooth_busbar_levels(levels, voicing);
  const float tilt = std::isfinite(voicing.reed_tilt_amount) ? safe_clamp(voicing.reed_tilt_amount, 0.0f, 1.0f) : 0.0f;
  const float key_load = key_load_target_(voicing.key_load_amount, manual.held_count());
  const float flute_gain = flute_gain_target_(voicing.flute_gain_db);
  // Once every glide rests, the same settings and held keys give the same targets again, and
  // every later smoothing step would leave its value as it is.
  bool settled = smooth_toward_rests(tilt_, tilt, smoothing_coeff_);
  // As with the busbars, the smoothing call comes before && so that no glide is skipped.
  settled = smooth_toward_rests(flute_level_, levels[4], smoothing_coeff_) && settled;
  settled = smooth_toward_rests(reed_level_, levels[5], smoothing_coeff_) && settled;
  settled = smooth_toward_rests(key_load_gain_, key_load, smoothing_coeff_) && settled;
  settled = smooth_toward_rests(flute_gain_, flute_gain, smoothing_coeff_) && settled;
  settled_ = settled && busbar_levels_settled_;
  // Stored even while levels are still gliding; settled_ alone tells whether the stored settings
  // may be relied on.
  settled_voicing_ = voicing;
  settled_held_count_ = manual.held_count();
}

float ContinentalModel::render(const std::array<float, kToneSlots>& tones, const ContinentalVoicing& voicing) {
  update_flute_corner(voicing.flute_corner_hz);
  // Contacts move forward before the busbars are summed, so this sample hears their new positions.
  manual.advance_contacts(sample_period_);
  const std::array<float, kBusbars> busbars = manual.busbar_sums(tones);
  if (!levels_settled_for(voicing)) smooth_levels(voicing);

  float mix = 0.0f;
  for (std::size_t b = 0; b < kBusbars; ++b) mix += busbar_levels_[b] * busbars[b];
  const float flute = flute_output(mix);

  // Follows the lows of the mix; at 48000 Hz the coefficient is about 0.23.
  tilt_lowpass_ += tilt_coeff_ * (mix - tilt_lowpass_);
  if (std::fabs(tilt_lowpass_) < kLowpassFloor) tilt_lowpass_ = 0.0f;

  // mix minus its low-pass is the highs. With tilt_ at 1 they are added twice more, so the far
  // highs approach three times their level while the lows stay as they are.
  const float reed = mix + kTiltBoost * tilt_ * (mix - tilt_lowpass_);
  // The key-load gain scales both paths, while flute_gain_ acts on the flute alone.
  const float out = kOutputScale * key_load_gain_ * (reed_level_ * reed + flute_gain_ * (flute_level_ * flute));
  // The low cut comes last, so it filters the sum of both paths.
  return low_cut_.process(out, voicing.low_cut_hz, sample_rate_);
}

}  // namespace drevolt
