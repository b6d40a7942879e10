/*
 * Packs one block's buffers, events, parameter changes and context into the VST3 process structure
 * and calls the processor. The structures live on the stack and point at the caller's data, so
 * they hold good for this call alone.
 */
#include "tools/plugin-host/vst3/process_call.h"

namespace plugin_host {

vst3::tresult process_output_bus(vst3::IAudioProcessor& processor, int32_t frames, std::span<float* const> outputs,
                                 vst3::IEventList* events, vst3::IParameterChanges* changes,
                                 vst3::ProcessContext* context) {
  vst3::AudioBusBuffers output{};
  // Two pointers in the span make a stereo bus.
  output.numChannels = static_cast<int32_t>(outputs.size());
  // The ABI's field is not const; the plug-in writes the samples, never the pointers.
  output.channelBuffers32 = const_cast<float**>(outputs.data());
  vst3::ProcessData data{};
  data.symbolicSampleSize = vst3::kSample32;
  data.numSamples = frames;
  data.numOutputs = 1;
  data.outputs = &output;
  data.inputParameterChanges = changes;
  data.inputEvents = events;
  data.processContext = context;
  return processor.process(data);
}

}  // namespace plugin_host
