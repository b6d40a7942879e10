#pragma once
#include <cstdint>
#include <optional>

namespace drevolt {

// The rate in Hz of an LFO synced to `division` (a SyncDivision value 1..12) at `tempo_bpm`;
// none for 0 (free rate). The tempo is clamped to 1..999 and counts as 120 when not finite.
// Callers map values outside 0..12 to 0. Pure: the audio thread and the editor's effect panels.
std::optional<float> sync_rate_hz(uint8_t division, float tempo_bpm);

}  // namespace drevolt
