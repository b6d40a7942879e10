#pragma once
#include <cstdint>

namespace drevolt {

// Effect enumerations; the variant index is what parameters and records store.
enum class FxFilterMode : uint8_t { Lowpass = 0, Highpass = 1, Bandpass = 2, Notch = 3 };
enum class DistortionShape : uint8_t { Soft = 0, Hard = 1, Fold = 2 };
enum class LfoShape : uint8_t { Sine = 0, Triangle = 1 };
enum class DelayMode : uint8_t { Digital = 0, PingPong = 1, Tape = 2, Bbd = 3 };
enum class ReverbType : uint8_t { Room = 0, Hall = 1, Plate = 2 };
enum class RotarySpeed : uint8_t { Stop = 0, Slow = 1, Fast = 2 };

}  // namespace drevolt
