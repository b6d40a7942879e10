#pragma once
// CLAP C ABI, written by us: the audio buffers and the record of one process call.
#include "framework/clap/abi/events.h"

namespace framework::clap {

struct clap_audio_buffer {
  float** data32;
  double** data64;
  uint32_t channel_count;
  uint32_t latency;
  uint64_t constant_mask;  // bit c set: channel c holds one value throughout the block
};

struct clap_process {
  int64_t steady_time;  // -1 when the host has none
  uint32_t frames_count;
  const clap_event_transport* transport;  // null when the host has no transport (free running)
  const clap_audio_buffer* audio_inputs;
  clap_audio_buffer* audio_outputs;
  uint32_t audio_inputs_count;
  uint32_t audio_outputs_count;
  const clap_input_events* in_events;
  const clap_output_events* out_events;
};

}  // namespace framework::clap
