#include "drevolt/params/fx/synced_delay_time.h"

#include "drevolt/params/fx/sync_beats.h"
#include "drevolt/safe_math.h"

namespace drevolt {

std::optional<float> synced_delay_time(const DelayParams& delay, float tempo_bpm) {
  const uint8_t division = sync_division_or_off(delay.sync.value());
  if (division == 0) return std::nullopt;
  const float seconds_at_one_bpm = 60.0f * kSyncDivisionBeats[division - 1];
  // nan_max: a NaN tempo counts as 1 too; there is no upper cap.
  const float seconds = seconds_at_one_bpm / nan_max(tempo_bpm, 1.0f);
  const framework::ValueRange& range = delay.time.range();
  return safe_clamp(seconds, range.unnormalize(0.0f), range.unnormalize(1.0f));
}

}  // namespace drevolt
