/*
 * Handles the audio half of the instance: it settles on one stereo output, no audio inputs and
 * 32-bit samples, then runs blocks. Setup calls check and store what the host proposes, and
 * setProcessing(1) brings the splitter and the product back to a fresh start. process checks the
 * block and the active flag, collects events into splitter_ and lets it drive the Plugin over the
 * output buffers. Setup failures are logged, while refused blocks are only counted.
 */
#include <cmath>

#include "framework/logging/logger.h"
#include "framework/vst3/vst3_plugin.h"

// The audio processor side of the VST3 instance.
namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";

// The default tempo of TransportInfo stays unless the host flags its tempo as valid and the number
// is usable; a flagged tempo of 0 or NaN is ignored.
TransportInfo transport_of(const abi::ProcessContext* context) {
  TransportInfo transport;
  if (context != nullptr && (context->state & abi::ProcessContext::kTempoValid) != 0 &&
      std::isfinite(context->tempo) && context->tempo > 0.0) {
    transport.tempo_bpm = context->tempo;
  }
  return transport;
}

// The main output's channels, or none when the host gives no usable buffers.
uint32_t output_channel_count(const abi::ProcessData& data) {
  if (data.numOutputs < 1 || data.outputs == nullptr) return 0;
  const abi::AudioBusBuffers& bus = data.outputs[0];
  if (bus.numChannels <= 0 || bus.channelBuffers32 == nullptr) return 0;
  // One null channel makes the whole bus count as 0, so a caller may use every pointer below the
  // returned count.
  for (int32_t c = 0; c < bus.numChannels; ++c) {
    if (bus.channelBuffers32[c] == nullptr) return 0;
  }
  return static_cast<uint32_t>(bus.numChannels);
}

}  // namespace

abi::tresult Vst3Plugin::setBusArrangements(abi::SpeakerArrangement* inputs, int32_t num_ins,
                                            abi::SpeakerArrangement* outputs, int32_t num_outs) noexcept {
  // A null list is fine as long as its count is 0, which is how a host may describe having no
  // inputs.
  if ((num_ins > 0 && inputs == nullptr) || (num_outs > 0 && outputs == nullptr) || num_ins < 0 || num_outs < 0) {
    log::error(kLog, "setBusArrangements: null or negative arrangement list");
    return abi::kInvalidArgument;
  }
  if (num_ins == 0 && num_outs == 1 && outputs[0] == abi::kSpeakerArrStereo) return abi::kResultTrue;
  // A host proposing another layout is negotiating, not misbehaving.
  log::writef(log::Level::Debug, kLog, "setBusArrangements: refused %d inputs, %d outputs", num_ins, num_outs);
  return abi::kResultFalse;
}

abi::tresult Vst3Plugin::getBusArrangement(abi::BusDirection dir, int32_t index,
                                           abi::SpeakerArrangement& arr) noexcept {
  if (dir != abi::kOutput || index != 0) {
    log::writef(log::Level::Warn, kLog, "getBusArrangement: no audio bus (direction %d, index %d)", dir, index);
    return abi::kInvalidArgument;
  }
  arr = abi::kSpeakerArrStereo;
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::canProcessSampleSize(int32_t symbolic_sample_size) noexcept {
  return symbolic_sample_size == abi::kSample32 ? abi::kResultTrue : abi::kResultFalse;
}

uint32_t Vst3Plugin::getLatencySamples() noexcept { return 0; }

abi::tresult Vst3Plugin::setupProcessing(abi::ProcessSetup& setup) noexcept {
  if (setup.symbolicSampleSize != abi::kSample32) {
    log::writef(log::Level::Error, kLog, "setupProcessing: sample size %d is not 32-bit", setup.symbolicSampleSize);
    return abi::kResultFalse;
  }
  // The finite check is needed beside the comparison, because NaN <= 0.0 is false.
  if (!std::isfinite(setup.sampleRate) || setup.sampleRate <= 0.0) {
    log::writef(log::Level::Error, kLog, "setupProcessing: sample rate %g refused", setup.sampleRate);
    return abi::kInvalidArgument;
  }
  sample_rate_ = setup.sampleRate;
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::setProcessing(abi::TBool state) noexcept {
  if (state == 0) return abi::kResultOk;
  // Cleared before the reset, so what was queued in an earlier run does not reach the new one.
  splitter_.clear();
  try {
    // reset is product code and may throw, which this noexcept method has to contain.
    plugin_->reset();
  } catch (...) {
    log::error(kLog, "setProcessing: resetting the plug-in failed");
    return abi::kInternalError;
  }
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::process(abi::ProcessData& data) noexcept {
  // A negative length would become huge in the cast to uint32_t below: -1 would be 4294967295. A
  // length of 0 passes, so events sent without audio are still collected.
  if (data.symbolicSampleSize != abi::kSample32 || data.numSamples < 0) {
    refused_blocks_.fetch_add(1, std::memory_order_relaxed);
    return abi::kInvalidArgument;
  }
  // Before setActive(1) nothing is built for a rate, and after setActive(0) the product is stopped.
  if (!active_.load(std::memory_order_acquire)) {
    refused_blocks_.fetch_add(1, std::memory_order_relaxed);
    return abi::kNotInitialized;
  }
  // Without usable buffers the block still runs, with 0 channels and a null pointer, so its events
  // are not lost.
  const uint32_t channel_count = output_channel_count(data);
  float* const* channels = channel_count > 0 ? data.outputs[0].channelBuffers32 : nullptr;
  // Set silence flags would let the host treat the output as silent and skip it.
  if (channel_count > 0) data.outputs[0].silenceFlags = 0;
  // Has to precede run, which works on what collect put into the splitter for this block.
  collector_.collect(data, splitter_);
  splitter_.run(static_cast<uint32_t>(data.numSamples), channel_count, channels, transport_of(data.processContext),
                *plugin_, &value_sink_);
  return abi::kResultOk;
}

// Tells the host not to stop processing on a tail length of its own reckoning.
uint32_t Vst3Plugin::getTailSamples() noexcept { return abi::kInfiniteTail; }

}  // namespace framework::vst3
