#pragma once
#include <cstddef>

#include "framework/vst3/abi/base_types.h"

namespace framework::vst3::abi {

// The host's transport for one block; a field counts only when its flag is set in `state`.
struct ProcessContext {
  enum StatesAndFlags : uint32_t {
    kPlaying = 1 << 1,
    kTempoValid = 1 << 10,
  };
  struct Chord {
    uint8_t keyNote;
    uint8_t rootNote;
    int16_t chordMask;
  };
  struct FrameRate {
    uint32_t framesPerSecond;
    uint32_t flags;
  };
  uint32_t state;
  double sampleRate;
  int64_t projectTimeSamples;
  int64_t systemTime;
  int64_t continousTimeSamples;
  double projectTimeMusic;
  double barPositionMusic;
  double cycleStartMusic;
  double cycleEndMusic;
  double tempo;
  int32_t timeSigNumerator;
  int32_t timeSigDenominator;
  Chord chord;
  int32_t smpteOffsetSubframes;
  FrameRate frameRate;
  int32_t samplesToNextClock;
};
static_assert(sizeof(ProcessContext) == 112);
static_assert(offsetof(ProcessContext, tempo) == 72);

}  // namespace framework::vst3::abi
