#pragma once
#include "framework/blocks/transport_info.h"

namespace vornikel {

// Tempo-synced effects run at this tempo when the host gives none.
constexpr float kFallbackTempoBpm = 120.0f;

// The tempo of one block in beats per minute.
inline float block_tempo_bpm(const framework::TransportInfo& transport) {
  return transport.tempo_bpm ? static_cast<float>(*transport.tempo_bpm) : kFallbackTempoBpm;
}

}  // namespace vornikel
