#pragma once
// The Continental organ: its 61-key manual gates tones onto seven busbars; four sliders mix them,
// and the mix feeds the flute path (a two-pole RC low-pass) and the reed path (the mix with its
// highs tilted up). The sum is scaled down as keys are held, then passes the low cut.
#include <array>
#include <cstdint>

#include "drevolt/synthesis/busbar/manual_sections.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"
#include "drevolt/synthesis/continental/continental_voicing.h"
#include "drevolt/synthesis/continental/low_cut_filter.h"
#include "drevolt/synthesis/continental/tone_circuit.h"
#include "drevolt/state_visitor.h"
#include "drevolt/synthesis/key_load.h"
#include "drevolt/cached_result.h"

namespace drevolt {

// The slider law: (min(s, 8) / 8)^curve for a positive finite s, else 0; the curve is clamped
// to 0.25..4 (1 when not finite).
float slider_level(float slider, float level_curve);
// Sliders 1 to 4: the law times 10^(trim/20), the trim clamped to -24..24 dB and left out when
// it is not finite.
float trimmed_slider_level(float slider, float level_curve, float trim_db);
// The flute gain's target: 10^(db/20), db clamped to -60..36; 1 when db is not finite.
float flute_gain_target(float db);

class ContinentalModel {
 public:
  static constexpr std::size_t kBusbars = ContinentalManual::kBusbars;
  static constexpr std::size_t kSliders = 6;

  // Main thread (activation): built for max(sample_rate, 8000) Hz; NaN counts as 8000.
  explicit ContinentalModel(float sample_rate);

  // Silences the model at once: the manual, the circuit, the 2 kHz low-pass, the low cut and the
  // key-load gain return to their build values. The smoothed levels, the tilt and the flute gain
  // keep theirs, so a model that comes back glides on. Audio thread.
  void clear();
  // One mono sample from this sample's tone vector. Audio thread; no allocation.
  float render(const std::array<float, kToneSlots>& tones, const ContinentalVoicing& voicing);

  ContinentalManual manual;

  const ToneCircuit& flute_circuit() const { return flute_circuit_; }
  float last_flute_hz() const { return last_flute_hz_; }
  float key_load_gain() const { return key_load_gain_; }
  const std::array<float, kBusbars>& busbar_levels() const { return busbar_levels_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const double>(flute_circuit_.state));
    visit(std::span<const double>(flute_circuit_.voltage));
    visit_parts(visit, low_cut_);
    visit_values(visit, tilt_lowpass_);
  }

 private:
  static constexpr std::size_t kTrimmedSliders = std::tuple_size_v<decltype(ContinentalVoicing::slider_trims_db)>;

  void update_flute_corner(float corner_hz);
  std::array<float, kSliders> slider_levels(const ContinentalVoicing& voicing);
  void smooth_busbar_levels(const std::array<float, kSliders>& levels, const ContinentalVoicing& voicing);
  // Whether the smoothed levels hold the targets of these settings exactly, so this sample's
  // smoothing would change nothing.
  bool levels_settled_for(const ContinentalVoicing& voicing) const;
  void smooth_levels(const ContinentalVoicing& voicing);
  float flute_output(float mix);

  ToneCircuit flute_circuit_;
  LowCutFilter low_cut_;
  float sample_rate_;
  float sample_period_;  // the contacts' time step
  float tilt_coeff_;     // of the 2 kHz one-pole
  float last_flute_hz_;
  float flute_gain_ = 0.0f;
  float tilt_lowpass_ = 0.0f;
  float tilt_ = 0.0f;
  float smoothing_coeff_;
  std::array<float, kBusbars> busbar_levels_{};
  float flute_level_ = 0.0f;
  float reed_level_ = 0.0f;
  float key_load_gain_ = 1.0f;
  // The powers behind the targets, computed again only when their settings change.
  std::array<CachedResult<trimmed_slider_level>, kTrimmedSliders> trimmed_levels_{};
  std::array<CachedResult<slider_level>, kSliders - kTrimmedSliders> output_levels_{};
  CachedResult<flute_gain_target> flute_gain_target_{};
  CachedResult<key_load_target> key_load_target_{};
  // The settings and held-key count of the last smoothing step, and whether every level then
  // held its target's bits.
  ContinentalVoicing settled_voicing_{};
  uint32_t settled_held_count_ = 0;
  bool settled_ = false;
  bool busbar_levels_settled_ = false;
};

}  // namespace drevolt
