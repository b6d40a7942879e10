/*
 * Lays out the records and calls through which a host sets up a processor and then has audio
 * rendered block by block. ProcessSetup gives the sample format, rate and largest block ahead of
 * time; ProcessData then carries one block, reaching its audio, parameter changes, events and
 * transport through pointers. The size checks stop the build when an edit changes the size of a
 * record shared with the host.
 */
#pragma once
#include "framework/vst3/abi/ievent_list.h"
#include "framework/vst3/abi/iparameter_changes.h"
#include "framework/vst3/abi/process_context.h"

namespace framework::vst3::abi {

inline constexpr SpeakerArrangement kSpeakerArrStereo = 0x3;  // left and right
inline constexpr uint32_t kInfiniteTail = 0xFFFFFFFF;

enum SymbolicSampleSizes : int32_t { kSample32 = 0, kSample64 = 1 };

struct ProcessSetup {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t maxSamplesPerBlock;
  SampleRate sampleRate;
};
static_assert(sizeof(ProcessSetup) == 24);

// The union holds one pointer, and symbolicSampleSize in ProcessData tells which member to read.
// silenceFlags has one bit per channel, so 0x3 marks both channels of a stereo bus as silent.
struct AudioBusBuffers {
  int32_t numChannels;
  uint64_t silenceFlags;
  union {
    float** channelBuffers32;
    double** channelBuffers64;
  };
};
static_assert(sizeof(AudioBusBuffers) == 24);

// Five 32-bit fields take 20 bytes, 4 bytes of padding align the first pointer at 24, and seven
// 8-byte pointers end the record at 80.
struct ProcessData {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t numSamples;
  int32_t numInputs;
  int32_t numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};
static_assert(sizeof(ProcessData) == 80);

// The audio side of a component: bus arrangements, processing set-up and the block call.
class IAudioProcessor : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
  virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32_t num_ins, SpeakerArrangement* outputs,
                                     int32_t num_outs) noexcept = 0;
  virtual tresult getBusArrangement(BusDirection dir, int32_t index, SpeakerArrangement& arr) noexcept = 0;
  virtual tresult canProcessSampleSize(int32_t symbolic_sample_size) noexcept = 0;
  virtual uint32_t getLatencySamples() noexcept = 0;
  virtual tresult setupProcessing(ProcessSetup& setup) noexcept = 0;
  virtual tresult setProcessing(TBool state) noexcept = 0;
  virtual tresult process(ProcessData& data) noexcept = 0;
  virtual uint32_t getTailSamples() noexcept = 0;

 protected:
  ~IAudioProcessor() = default;
};

}  // namespace framework::vst3::abi
