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
// A tempo-synced period for the chorus and flanger rates and the delay time; Off uses the free
// rate or time. No sound record stores it.
enum class SyncDivision : uint8_t {
  Off = 0,
  Div4_1 = 1,
  Div2_1 = 2,
  Div1_1 = 3,
  Div1_2 = 4,
  Div1_4 = 5,
  Div1_4T = 6,
  Div1_8D = 7,
  Div1_8 = 8,
  Div1_8T = 9,
  Div1_16 = 10,
  Div1_16T = 11,
  Div1_32 = 12,
};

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

// The sound format never writes a sync division; its third text repeats the display name.
template <>
struct EnumTexts<SyncDivision> {
  static constexpr std::array<EnumText, 13> variants{{
      {"Hz", "off", "Hz"},
      {"4/1", "4", "4/1"},
      {"2/1", "2", "2/1"},
      {"1/1", "1", "1/1"},
      {"1/2", "1_2", "1/2"},
      {"1/4", "1_4", "1/4"},
      {"1/4T", "1_4t", "1/4T"},
      {"1/8D", "1_8d", "1/8D"},
      {"1/8", "1_8", "1/8"},
      {"1/8T", "1_8t", "1/8T"},
      {"1/16", "1_16", "1/16"},
      {"1/16T", "1_16t", "1/16T"},
      {"1/32", "1_32", "1/32"},
  }};
};

}  // namespace drevolt
