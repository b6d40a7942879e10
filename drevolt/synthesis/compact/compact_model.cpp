/*
 * Turns the generator's tone vector into one mono sample per call. render sets the order: it
 * advances the key contacts, sums the tones onto busbars, then feeds the manual's busbars to two
 * parallel paths, flute_voice through the octave filters and resonator_sum through the band-pass
 * resonators. The bass takes its own busbar through a low-pass. Tab, resonator, bass, booster and
 * key-load levels glide one step per call, so their timing holds only if render runs once per
 * sample.
 */
#include "drevolt/synthesis/compact/compact_model.h"

#include <algorithm>
#include <cmath>

#include "drevolt/safe_math.h"
#include "drevolt/synthesis/voicing_smoothing.h"
#include "drevolt/two_pi.h"

namespace drevolt {
namespace {

constexpr float kMinSampleRate = 8000.0f;
// The booster adds back the flute voice's highs above this corner.
constexpr float kBoosterCornerHz = 1500.0f;
constexpr float kBoosterHighsGain = 3.0f;
constexpr float kOutputScale = 0.02f;

float finite_or_zero(float x) { return std::isfinite(x) ? x : 0.0f; }

// One-pole coefficient of a low-pass at fc for the rate.
float lowpass_coeff(float fc_hz, float sample_rate) {
  // For example, 1500 Hz at 48000 Hz gives 1 - e^(-0.196), about 0.178.
  return 1.0f - std::exp(-kTwoPi<float> * fc_hz / sample_rate);
}

// A decaying filter state creeps towards 0; cutting it off keeps silence from running on denormal
// numbers, which many processors handle slowly.
float flush_below(float x, float threshold) { return std::fabs(x) < threshold ? 0.0f : x; }

float build_rate(float sample_rate) { return nan_max(sample_rate, kMinSampleRate); }

// The circuits in double precision cannot take an infinite rate.
double circuit_rate(float rate) {
  return std::isinf(rate) ? static_cast<double>(kMinSampleRate) : static_cast<double>(rate);
}

}  // namespace

float compact_gain(float db) {
  if (!std::isfinite(db)) return 1.0f;
  // 6.56 dB gives about 2.13; the floor of -60 dB gives 0.001, so a gain from here is never
  // exactly 0.
  return std::pow(10.0f, safe_clamp(db, -60.0f, 24.0f) / 20.0f);
}

ResonatorTuning resonator_tuning(float frequency_hz, float q, float voice_shift, float rate) {
  const float centre_hz = std::isfinite(voice_shift) && std::isfinite(frequency_hz)
                              ? nan_max(frequency_hz * safe_clamp(voice_shift, 0.25f, 4.0f), 20.0f)
                              : 1000.0f;
  // The upper limit is applied last and so wins over the 20 Hz floor. It keeps the resonator's
  // tangent finite: at 0.45 of the rate, tan(0.45 pi) is about 6.3.
  return {nan_min(centre_hz, 0.45f * rate), std::isfinite(q) ? safe_clamp(q, 0.5f, 10.0f) : 1.0f};
}

float bass_lowpass_coeff(float corner_hz, float sample_rate) {
  const float corner = std::isfinite(corner_hz) ? safe_clamp(corner_hz, 100.0f, 4000.0f) : 600.0f;
  return lowpass_coeff(nan_min(0.45f * sample_rate, corner), sample_rate);
}

// Members initialise in declaration order. octave_filters_ comes before sample_rate_, so it works
// out the rate from the argument again; the period and the coefficients come later and may read
// sample_rate_.
CompactModel::CompactModel(float sample_rate)
    : octave_filters_(circuit_rate(build_rate(sample_rate)), kOctaveCapacitors),
      sample_rate_(build_rate(sample_rate)),
      sample_period_(1.0f / sample_rate_),
      smoothing_coeff_(voicing_smoothing_coeff(sample_rate_)),
      tone_lowpass_coeff_(lowpass_coeff(nan_min(0.45f * sample_rate_, kBoosterCornerHz), sample_rate_)) {}

void CompactModel::clear() {
  manual.clear();
  bass.clear();
  // The capacitors survive this, so last_filter_scale_ must survive too. Setting it back alone
  // would let rebuild_octave_filters skip a change that is needed.
  octave_filters_.reset();
  for (BandResonator& resonator : resonators_) resonator.reset();
  tone_lowpass_ = 0.0f;
  bass_lowpass_ = 0.0f;
  key_load_gain_ = 1.0f;
}

void CompactModel::release_all(const ContactTiming& timing) {
  for (std::size_t key = 0; key < CompactManual::kKeys; ++key) manual.release_key(key, timing);
  for (std::size_t key = 0; key < CompactBass::kKeys; ++key) bass.release_key(key, timing);
}

void CompactModel::rebuild_octave_filters(float filter_scale) {
  // Only a real change of the scale rebuilds; NaN never compares equal, so it is checked first.
  if (!std::isfinite(filter_scale) || filter_scale == last_filter_scale_) return;
  // Stores the request before clamping. A steady out-of-range setting then compares equal on the
  // next sample instead of rebuilding every time.
  last_filter_scale_ = filter_scale;
  const float scale = safe_clamp(filter_scale, kMinCapacitorScale, kMaxCapacitorScale);
  for (std::size_t i = 0; i < kOctaveFilters; ++i) {
    // Scales the nominal values, not the current ones, so repeated changes do not accumulate.
    octave_filters_.set_capacitors(i, scale * kOctaveCapacitors[i]);
  }
}

float CompactModel::flute_voice(const std::array<float, CompactManual::kBusbars>& busbars,
                                const CompactVoicing& settings) {
  constexpr std::size_t kKeyGroups = CompactManual::kBusbars / kFootages;
  std::array<double, kOctaveFilters> inputs;
  // Unrolled, each octave's footage range is a constant and its sum runs without a loop.
#pragma GCC unroll 6
  for (std::size_t octave = 0; octave < kOctaveFilters; ++octave) {
    const float gain = octave_gains_[octave](settings.octave_gains_db[octave]);
    // Octave o sounds footage f of key group g where f + g = o.
    const std::size_t lowest_footage = octave < kKeyGroups ? 0 : octave - kKeyGroups + 1;
    // Octave 4 takes footages 1 and 2 with key groups 3 and 2, which are busbars 7 and 10. The
    // case split above also keeps the unsigned subtraction from wrapping in the lowest octaves.
    const std::size_t highest_footage = std::min(octave, kFootages - 1);
    float sum = 0.0f;
    for (std::size_t f = lowest_footage; f <= highest_footage; ++f) {
      sum += tab_gains_[f] * busbars[kKeyGroups * f + (octave - f)];
    }
    // A NaN or infinity is replaced here, before it can enter the filters' stored state.
    inputs[octave] = finite_or_zero(gain * sum);
  }
  float flute = 0.0f;
  for (float out : octave_filters_.process(inputs)) flute += out;
  return flute;
}

float CompactModel::resonator_sum(const std::array<float, CompactManual::kBusbars>& busbars,
                                  const CompactVoicing& settings) {
  // Busbars lie as four key groups per footage, the same layout that flute_voice indexes. The
  // resonators need no split by octave, so the groups are simply added.
  const float f16 = busbars[0] + busbars[1] + busbars[2] + busbars[3];
  const float f8 = busbars[4] + busbars[5] + busbars[6] + busbars[7];
  const float f4 = busbars[8] + busbars[9] + busbars[10] + busbars[11];
  const float rate = nan_max(sample_rate_, 1.0f);
  float sum = 0.0f;
  for (std::size_t r = 0; r < kResonators; ++r) {
    // Tab gains come in rows of three footages. Row 0 belongs to the flute voice, so resonator 0
    // starts at gain 3 and resonator 2 reads gains 9 to 11.
    const std::size_t v = r + 1;
    const float voice = tab_gains_[3 * v] * f16 + tab_gains_[3 * v + 1] * f8 + tab_gains_[3 * v + 2] * f4;
    const CompactResonatorSetting& setting = settings.resonators[r];
    // The limited Q also divides the band below; its floor of 0.5 rules out a division by zero.
    const ResonatorTuning tuning = tunings_[r](setting.frequency_hz, setting.q, settings.voice_shift, rate);
    const float band = resonators_[r].process(voice, tuning.centre_hz, tuning.q, rate);
    smooth_toward(resonator_gains_[r], resonator_gain_targets_[r](setting.gain_db), smoothing_coeff_);
    // Divided by Q: unity gain at the centre. Only the band reaches the output.
    sum += resonator_gains_[r] * band / tuning.q;
  }
  return sum;
}

float CompactModel::bass_output(float bass_sum, const CompactVoicing& settings) {
  // An out-of-range step falls back to entry 0, which keeps the array access in bounds.
  const std::size_t step = settings.bass_step < settings.bass_gains_db.size() ? settings.bass_step : 0;
  smooth_toward(bass_gain_, bass_gain_target_(settings.bass_gains_db[step]), smoothing_coeff_);
  const float coeff = bass_lowpass_coeff_(settings.bass_lowpass_hz, sample_rate_);
  bass_lowpass_ = flush_below(bass_lowpass_ + coeff * (finite_or_zero(bass_sum) - bass_lowpass_), 1e-20f);
  return bass_gain_ * bass_lowpass_;
}

float CompactModel::render(const std::array<float, kToneSlots>& tones, const CompactVoicing& settings) {
  // Runs before flute_voice so that this sample is already filtered with the new capacitors.
  rebuild_octave_filters(settings.filter_scale);
  manual.advance_contacts(sample_period_);
  const std::array<float, CompactManual::kBusbars> busbars = manual.busbar_sums(tones);
  bass.advance_contacts(sample_period_);
  const float bass_sum = bass.busbar_sums(tones)[0];

  const std::array<float, kTabGains> targets = tab_gain_targets(settings);
  // Both voice paths read these gains, so they move first. Gliding turns a tab change into a short
  // fade instead of a jump.
  for (std::size_t i = 0; i < kTabGains; ++i) smooth_toward(tab_gains_[i], targets[i], smoothing_coeff_);

  const float flute = flute_voice(busbars, settings);
  smooth_toward(booster_amount_, booster_target(settings), smoothing_coeff_);
  // Unity gain at low frequencies: the octave filters pass 15/143 at 0 Hz.
  const float flute_level = flute / kLadderDcGain;
  // Tracks the lows of the flute voice, so that subtracting them below leaves the highs for the
  // booster.
  tone_lowpass_ = flush_below(
      tone_lowpass_ + tone_lowpass_coeff_ * (finite_or_zero(flute_level) - tone_lowpass_), 1e-20f);
  const float flute_gain = flute_gain_(settings.flute_gain_db);

  const float resonators = resonator_sum(busbars, settings);
  const float bass_out = bass_output(bass_sum, settings);

  // Only the manual's keys load the supply; bass keys do not count.
  smooth_toward(key_load_gain_, key_load_target_(settings.key_load_amount, manual.held_count()),
                smoothing_coeff_);

  const float output_gain = kOutputScale * output_gain_(settings.output_gain_db);
  // With the booster amount at 1, the highs are added three more times and reach about four times
  // their level, while the lows stay unchanged.
  const float boosted = flute_level + kBoosterHighsGain * booster_amount_ * (flute_level - tone_lowpass_);
  // The bass joins outside the key-load factor, so held manual keys do not turn it down; the
  // output gain covers both.
  return output_gain * (key_load_gain_ * (resonators + flute_gain * boosted) + bass_out);
}

}  // namespace drevolt
