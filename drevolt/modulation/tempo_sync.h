#pragma once
#include <bit>
#include <cstdint>
#include <optional>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// Each sample's tempo-synced chorus and flanger rates and delay time, which replace the free
// ones where sync is on. Audio thread, once per sample.
//
// The divisions are read and the values worked out again only when the effect set's change
// count or the tempo's bits moved since the last sample: the tempo and the divisions rarely
// change, and the same inputs give the same bits.
class TempoSync {
 public:
  // Overwrites the synced fields of `settings`; the others keep their values.
  void apply(const FxParams& fx, float tempo_bpm, FxSettings& settings);
  // Whether apply with these inputs would work the values out again: false when it would
  // write the very values of the last call.
  bool inputs_moved(const FxParams& fx, float tempo_bpm) const { return inputs_ != inputs_of(fx, tempo_bpm); }

 private:
  struct Inputs {
    const FxParams* fx = nullptr;
    uint32_t changes = 0;
    uint32_t tempo_bits = 0;
    bool operator==(const Inputs&) const = default;
  };

  // Bits, not values: a NaN tempo matches itself, and -0 is told from +0.
  static Inputs inputs_of(const FxParams& fx, float tempo_bpm) {
    return {&fx, fx.changes.count(), std::bit_cast<uint32_t>(tempo_bpm)};
  }
  void recompute(const FxParams& fx, float tempo_bpm);

  // None until the first sample.
  std::optional<Inputs> inputs_;
  // None where sync is off.
  std::optional<float> chorus_rate_hz_;
  std::optional<float> flanger_rate_hz_;
  std::optional<float> delay_time_s_;
};

}  // namespace drevolt
