#pragma once
#include <array>
#include <cstdint>

#include "drevolt/sound/enum_texts.h"

namespace drevolt {

// Effect enumerations; the variant index is what parameters and records store.
enum class FxFilterMode : uint8_t { Lowpass = 0, Highpass = 1, Bandpass = 2, Notch = 3 };
enum class DistortionShape : uint8_t { Soft = 0, Hard = 1, Fold = 2 };
enum class LfoShape : uint8_t { Sine = 0, Triangle = 1 };
enum class DelayMode : uint8_t { Digital = 0, PingPong = 1, Tape = 2, Bbd = 3 };
enum class ReverbType : uint8_t { Room = 0, Hall = 1, Plate = 2 };
enum class RotarySpeed : uint8_t { Stop = 0, Slow = 1, Fast = 2 };

template <>
struct EnumTexts<FxFilterMode> {
  static constexpr std::array<EnumText, 4> variants{{
      {"Lowpass", "lp", "Lowpass"},
      {"Highpass", "hp", "Highpass"},
      {"Bandpass", "bp", "Bandpass"},
      {"Notch", "notch", "Notch"},
  }};
};

template <>
struct EnumTexts<DistortionShape> {
  static constexpr std::array<EnumText, 3> variants{{
      {"Soft", "soft", "Soft"},
      {"Hard", "hard", "Hard"},
      {"Fold", "fold", "Fold"},
  }};
};

template <>
struct EnumTexts<LfoShape> {
  static constexpr std::array<EnumText, 2> variants{{
      {"Sine", "sine", "Sine"},
      {"Triangle", "tri", "Triangle"},
  }};
};

// The sound format's names differ from the display names here ("PingPong", "Bbd").
template <>
struct EnumTexts<DelayMode> {
  static constexpr std::array<EnumText, 4> variants{{
      {"Digital", "digital", "Digital"},
      {"Ping-Pong", "pingpong", "PingPong"},
      {"Tape", "tape", "Tape"},
      {"BBD", "bbd", "Bbd"},
  }};
};

template <>
struct EnumTexts<ReverbType> {
  static constexpr std::array<EnumText, 3> variants{{
      {"Room", "room", "Room"},
      {"Hall", "hall", "Hall"},
      {"Plate", "plate", "Plate"},
  }};
};

template <>
struct EnumTexts<RotarySpeed> {
  static constexpr std::array<EnumText, 3> variants{{
      {"Stop", "stop", "Stop"},
      {"Slow", "slow", "Slow"},
      {"Fast", "fast", "Fast"},
  }};
};

}  // namespace drevolt
