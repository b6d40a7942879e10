#pragma once
// The synthesis core: the always-running tone generator and both organ models with their key
// sections. Built for a rate on the main thread (construction, activation); everything else
// runs on the audio thread and never allocates.
#include <cstdint>
#include <optional>

#include "drevolt/synthesis/busbar/generator_settings.h"
#include "drevolt/synthesis/busbar/tone_generator.h"
#include "drevolt/synthesis/busbar/vibrato.h"
#include "drevolt/synthesis/compact/compact_model.h"
#include "drevolt/synthesis/continental/continental_model.h"
#include "drevolt/synthesis/voicing_settings.h"
#include "drevolt/vector_path.h"

namespace drevolt {

// Which of the generator's setters one update called.
struct GeneratorSetterCalls {
  bool tuning = false;
  bool pulse_width = false;
  bool tone_filter = false;
  bool note_offsets = false;

  bool operator==(const GeneratorSetterCalls&) const = default;
};

class OrganEngine {
 public:
  static constexpr float kMinSampleRate = 8000.0f;
  static constexpr uint8_t kContinental = 0;
  static constexpr uint8_t kCompact = 1;
  static constexpr uint8_t kNoModel = 2;

  // Built for max(sample_rate, 8000) Hz; NaN counts as 8000. No settings applied yet.
  explicit OrganEngine(float sample_rate);

  // Silences both models at once and stops the vibrato. The generator's phases, the cached
  // settings and the active model stay.
  void reset();
  // Applies what changed since the last update through the generator's setters; nothing when
  // every field compares equal. Non-finite filter ratio and note offsets count as 0.
  GeneratorSetterCalls update_generator_settings(const GeneratorSettings& settings);
  // The organ's part of one sample: the generator update, the change of sounding model (the
  // model being left is cleared at once), the vibrato and generator step, then the voicing of
  // the model the variant selects. Returns the model's mono sample. `settings_unchanged` says
  // that the generator settings are the last call's, bit for bit (the caller's change count
  // has not moved): the update, which would find nothing to apply, is then left out, unless
  // this engine has applied none yet.
  float render_organ(const GeneratorSettings& generator_settings, const VoicingSettings& voicing,
                     bool settings_unchanged = false);
  // Main thread. Every part with a vector path runs `path`, SSE2 where the processor lacks it;
  // the engine starts on the fastest. Every path renders the same bits, so this exists for the
  // checks that compare them.
  void set_vector_path(VectorPath path) {
    generator.set_vector_path(path);
    continental.manual.set_vector_path(path);
    compact.set_vector_path(path);
  }

  ToneGenerator generator;
  ContinentalModel continental;
  CompactModel compact;

  float sample_rate() const { return sample_rate_; }
  uint8_t active_model() const { return active_model_; }
  const VibratoState& vibrato() const { return vibrato_; }

 private:
  void select_model(uint8_t model);

  // The last settings as they arrived, and as they were applied.
  std::optional<GeneratorSettings> last_input_;
  std::optional<GeneratorSettings> cached_settings_;
  VibratoState vibrato_;
  float sample_rate_;
  uint8_t active_model_ = kNoModel;
};

}  // namespace drevolt
