#pragma once
// The Compact organ model: a 49-key manual on twelve busbars (three footages by four key
// groups) and a 12-key bass section, voiced by seven tabs and the Multi-Tone Booster. The flute
// voice runs octave by octave through six RC formant filters; the oboe and piccolo, trumpet and
// string voices only through band-pass resonators. Built on the main thread (construction and
// activation); everything else runs on the audio thread without allocation.
#include <array>
#include <cstddef>

#include "drevolt/synthesis/busbar/contact_timing.h"
#include "drevolt/synthesis/busbar/manual_sections.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"
#include "drevolt/synthesis/compact/band_resonator.h"
#include "drevolt/synthesis/compact/compact_voicing.h"
#include "drevolt/synthesis/compact/octave_filter_bank.h"
#include "drevolt/synthesis/compact/tab_matrix.h"
#include "drevolt/state_visitor.h"
#include "drevolt/synthesis/key_load.h"
#include "drevolt/cached_result.h"
#include "drevolt/vector_path.h"

namespace drevolt {

// Every gain of the Compact's voicing: 10^(db/20) with db clamped to -60..24, 1 when db is not
// finite.
float compact_gain(float db);
// A resonator's centre and Q as it runs: the centre scaled by the voice shift (clamped to 0.25..4),
// at least 20 Hz and below 0.45 of `rate`, 1000 Hz when not finite; Q clamped to 0.5..10, 1 when
// not finite.
struct ResonatorTuning {
  float centre_hz;
  float q;
};
ResonatorTuning resonator_tuning(float frequency_hz, float q, float voice_shift, float rate);
// The bass low-pass's one-pole coefficient: its corner clamped to 100..4000 Hz (600 when not
// finite) and kept below 0.45 of the rate.
float bass_lowpass_coeff(float corner_hz, float sample_rate);

class CompactModel {
 public:
  // A rate below 8000 Hz or not a number builds for 8000 Hz. The smoothed tab and resonator
  // gains start at 0, so the first 10 to 30 ms fade in; bass and key-load gains start at 1.
  explicit CompactModel(float sample_rate);

  // Silences the model at once: keys up, contacts open and at rest, filter and low-pass states
  // 0, key-load gain 1. The smoothed tab, resonator, bass and booster levels keep their values,
  // and so do the octave filters' capacitors.
  void clear();
  // Releases every manual key, then every bass key; their contacts start opening.
  void release_all(const ContactTiming& timing);
  // One sample: advances the manual's and the bass's contacts, voices the busbars and returns
  // one mono sample.
  float render(const std::array<float, kToneSlots>& tones, const CompactVoicing& settings);
  // The manual's, the bass's and the octave filters' vector path (see OrganEngine).
  void set_vector_path(VectorPath path) {
    manual.set_vector_path(path);
    bass.set_vector_path(path);
    octave_filters_.set_vector_path(path);
  }

  CompactManual manual;
  CompactBass bass;

  float sample_rate() const { return sample_rate_; }
  const OctaveFilterBank& octave_filters() const { return octave_filters_; }
  const std::array<BandResonator, kResonators>& resonators() const { return resonators_; }
  const std::array<float, kTabGains>& tab_gains() const { return tab_gains_; }
  const std::array<float, kResonators>& resonator_gains() const { return resonator_gains_; }
  float last_filter_scale() const { return last_filter_scale_; }
  float bass_gain() const { return bass_gain_; }
  float key_load_gain() const { return key_load_gain_; }
  float booster_amount() const { return booster_amount_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, octave_filters_);
    visit_each(visit, resonators_);
    visit_values(visit, tone_lowpass_, bass_lowpass_);
  }

 private:
  void rebuild_octave_filters(float filter_scale);
  float flute_voice(const std::array<float, CompactManual::kBusbars>& busbars,
                    const CompactVoicing& settings);
  float resonator_sum(const std::array<float, CompactManual::kBusbars>& busbars,
                      const CompactVoicing& settings);
  float bass_output(float bass_sum, const CompactVoicing& settings);

  OctaveFilterBank octave_filters_;
  std::array<float, kTabGains> tab_gains_{};
  std::array<BandResonator, kResonators> resonators_{};
  float sample_rate_;
  float sample_period_;
  float last_filter_scale_ = 1.0f;
  float tone_lowpass_ = 0.0f;
  float bass_lowpass_ = 0.0f;
  std::array<float, kResonators> resonator_gains_{};
  float smoothing_coeff_;
  float bass_gain_ = 1.0f;
  float key_load_gain_ = 1.0f;
  float booster_amount_ = 0.0f;
  float tone_lowpass_coeff_;
  // The powers and the exponential behind the gains, computed again only when a setting changes.
  std::array<CachedResult<compact_gain>, kOctaveFilters> octave_gains_{};
  std::array<CachedResult<compact_gain>, kResonators> resonator_gain_targets_{};
  CachedResult<compact_gain> flute_gain_{};
  CachedResult<compact_gain> bass_gain_target_{};
  CachedResult<compact_gain> output_gain_{};
  std::array<CachedResult<resonator_tuning>, kResonators> tunings_{};
  CachedResult<bass_lowpass_coeff> bass_lowpass_coeff_{};
  CachedResult<key_load_target> key_load_target_{};
};

}  // namespace drevolt
