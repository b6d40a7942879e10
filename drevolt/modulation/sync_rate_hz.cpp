/*
 * Converts a note division and a tempo into an LFO rate, first forcing the tempo into a usable
 * range.
 */
#include "drevolt/modulation/sync_rate_hz.h"

#include <cassert>
#include <cmath>

#include "drevolt/params/fx/sync_beats.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {
constexpr float kMinTempoBpm = 1.0f;
constexpr float kMaxTempoBpm = 999.0f;
constexpr float kTempoWithoutHostBpm = 120.0f;
}  // namespace

std::optional<float> sync_rate_hz(uint8_t division, float tempo_bpm) {
  assert(division <= kSyncDivisionBeats.size());
  if (division == 0) return std::nullopt;
  const float tempo =
      std::isfinite(tempo_bpm) ? safe_clamp(tempo_bpm, kMinTempoBpm, kMaxTempoBpm) : kTempoWithoutHostBpm;
  // 120 BPM is 2 beats a second, so a 4-beat division gives 0.5 Hz.
  return (tempo / 60.0f) / kSyncDivisionBeats[division - 1];
}

}  // namespace drevolt
