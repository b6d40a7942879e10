#pragma once
// One CLAP process call as a plain host makes it: 32-bit float channels on one output port, no
// input port, no transport, no output events. Header-only, as the event list it takes.
#include <cstdint>
#include <span>

#include "framework/clap/abi/events.h"
#include "framework/clap/abi/plugin.h"
#include "framework/clap/abi/process.h"

namespace plugin_host {

namespace abi = framework::clap;

// Audio thread. `outputs` are the output port's channels, each at least `frames` samples long.
// Returns what the plug-in returns.
inline abi::clap_process_status process_output_port(const abi::clap_plugin& plugin, uint32_t frames,
                                                    std::span<float* const> outputs,
                                                    const abi::clap_input_events* events) {
  // The ABI's field is not const; the plug-in writes the samples, never the pointers.
  abi::clap_audio_buffer output{.data32 = const_cast<float**>(outputs.data()), .data64 = nullptr,
                                .channel_count = static_cast<uint32_t>(outputs.size()), .latency = 0,
                                .constant_mask = 0};
  const abi::clap_process call{.steady_time = -1, .frames_count = frames, .transport = nullptr,
                               .audio_inputs = nullptr, .audio_outputs = &output, .audio_inputs_count = 0,
                               .audio_outputs_count = 1, .in_events = events, .out_events = nullptr};
  return plugin.process(&plugin, &call);
}

}  // namespace plugin_host
