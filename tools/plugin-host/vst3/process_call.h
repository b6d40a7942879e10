#pragma once
// One VST3 process call as a host makes it: 32-bit float samples, one output bus, no input bus.
#include <cstdint>
#include <span>

#include "framework/vst3/abi/iaudio_processor.h"

namespace plugin_host {

namespace vst3 = framework::vst3::abi;

// Audio thread. `outputs` are the output bus's channels, each at least `frames` samples long;
// `events`, `changes` and `context` may be null. Returns what the processor returns.
vst3::tresult process_output_bus(vst3::IAudioProcessor& processor, int32_t frames, std::span<float* const> outputs,
                                 vst3::IEventList* events, vst3::IParameterChanges* changes,
                                 vst3::ProcessContext* context);

}  // namespace plugin_host
