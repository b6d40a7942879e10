#pragma once
// The always-running bank of 108 band-limited pulse tones, built like a divider organ: twelve
// phase accumulators (one per pitch class) and every higher octave read from the same
// accumulator at a doubled phase, so all octaves of a pitch class stay phase-locked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "drevolt/state_visitor.h"
#include "drevolt/synthesis/busbar/octave_render.h"
#include "drevolt/synthesis/busbar/saw_table.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"
#include "drevolt/vector_path.h"

namespace drevolt {

class ToneGenerator {
 public:
  // Main thread (activation): builds the tables for max(sample_rate, 8000) Hz. The tag seeds the
  // twelve start phases. Tuning 440 Hz, no note offsets, width 0.5, filter off.
  ToneGenerator(const ToneGeneratorConfig& config, uint64_t tag, float sample_rate);
  // Moves keep the tables' storage, which the render's view points into; a copy would not.
  ToneGenerator(ToneGenerator&&) = default;
  ToneGenerator& operator=(ToneGenerator&&) = default;

  // Per-block setters, audio thread, no allocation. Non-finite values are ignored as stated.
  void set_tuning(float hz);                                             // A, clamped to 400..480 Hz
  void set_note_offsets(const std::array<float, kPitchClasses>& cents);  // -50..+50; NaN gives 0
  void set_pulse_width(float width, float spread);                       // per octave 0.05..0.95 turn
  void set_tone_filter(float ratio);  // cutoff as a multiple of each tone; <= 0 switches it off
  // Main thread. The generator starts on the fastest path; a path the processor lacks runs as
  // SSE2. Every path renders the same bits, so this exists for the checks that compare them.
  void set_vector_path(VectorPath path) { vector_path_ = supported_or_sse2(path); }
  VectorPath vector_path() const { return vector_path_; }

  // One sample: advances the accumulators by their increments times (1 + vibrato) and refills
  // the tone vector. Audio thread, no allocation.
  void step(float vibrato);

  const std::array<float, kToneSlots>& tones() const { return tones_; }

  // Nominal frequency of slot 1 + 12 * octave + pitch_class, without vibrato.
  double nominal_hz(std::size_t octave, std::size_t pitch_class) const;

  const std::vector<SawTable>& tables() const { return tables_; }
  double sample_rate() const { return sample_rate_; }
  float amount() const { return amount_; }
  std::size_t octave_count() const { return octave_count_; }
  double tuning_hz() const { return tuning_hz_; }
  const std::array<float, kPitchClasses>& note_offsets() const { return note_offsets_; }
  const std::array<uint32_t, kPitchClasses>& phases() const { return phases_; }
  const std::array<uint32_t, kPitchClasses>& increments() const { return increments_; }
  const std::array<float, kToneSlots>& filter_coeffs() const { return filter_coeffs_; }
  const std::array<uint32_t, kMaxOctaves>& pulse_offsets() const { return pulse_offsets_; }
  float filter_ratio() const { return filter_ratio_; }
  bool filter_on() const { return filter_on_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const float>(filter_states_));
  }

 private:
  void rebuild_tables();
  void update_increments();
  void update_filter_coeffs();
  void render_octaves();  // every octave's twelve tones from the current phases

  std::vector<SawTable> tables_;  // one per octave
  std::array<OctaveTable, kMaxOctaves> octave_tables_{};  // tables_ as the render reads them
  VectorPath vector_path_ = fastest_vector_path();
  double sample_rate_;
  double base_hz_;
  float amount_;
  std::size_t octave_count_;
  double tuning_hz_ = 440.0;
  std::array<float, kPitchClasses> note_offsets_{};
  std::array<uint32_t, kPitchClasses> phases_{};      // octave 0, C first; one u32 turn = 1 cycle
  std::array<uint32_t, kPitchClasses> increments_{};  // phase step per sample of octave 0
  std::array<float, kToneSlots> filter_coeffs_;
  std::array<float, kToneSlots> filter_states_{};
  std::array<float, kToneSlots> tones_{};
  std::array<uint32_t, kMaxOctaves> pulse_offsets_{};  // pulse width as a fraction of a turn
  float filter_ratio_ = 0.0f;
  bool filter_on_ = false;
};

}  // namespace drevolt
