/*
 * Holds the synced rates and delay time, recomputes them when their inputs move, and writes them
 * over the free values.
 */
#include "drevolt/modulation/tempo_sync.h"

#include "drevolt/modulation/sync_rate_hz.h"
#include "drevolt/params/fx/sync_beats.h"
#include "drevolt/params/fx/synced_delay_time.h"

namespace drevolt {

void TempoSync::apply(const FxParams& fx, float tempo_bpm, FxSettings& settings) {
  const Inputs inputs = inputs_of(fx, tempo_bpm);
  // An empty inputs_ differs from any inputs, so the first call computes.
  if (inputs_ != inputs) {
    inputs_ = inputs;
    recompute(fx, tempo_bpm);
  }
  // Written on every call, as the caller's settings arrive with the free values.
  if (chorus_rate_hz_) settings.chorus_rate = *chorus_rate_hz_;
  if (flanger_rate_hz_) settings.flanger_rate = *flanger_rate_hz_;
  if (delay_time_s_) settings.delay_time = *delay_time_s_;
}

void TempoSync::recompute(const FxParams& fx, float tempo_bpm) {
  chorus_rate_hz_ = sync_rate_hz(sync_division_or_off(fx.chorus.sync.value()), tempo_bpm);
  flanger_rate_hz_ = sync_rate_hz(sync_division_or_off(fx.flanger.sync.value()), tempo_bpm);
  delay_time_s_ = synced_delay_time(fx.delay, tempo_bpm);
}

}  // namespace drevolt
