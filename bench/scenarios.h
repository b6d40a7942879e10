#pragma once
// The held-key scenarios of the organ benchmarks, shared so that Vornikel's own benchmarks and
// the side-by-side run against the peer engines render the same thing: 256-sample blocks at
// 48 kHz, the default sound, and a number of keys pressed at the first sample and held.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bench {

inline constexpr float kSampleRate = 48000.0f;
inline constexpr uint32_t kBlockSize = 256;
// Blocks rendered before timing starts, the first with the presses: about a second, so that
// the key contacts have settled and every engine is past its attack.
inline constexpr uint32_t kSettleBlocks = 201;
// Every press, as a host's normalised velocity and as the MIDI byte it stands for.
inline constexpr float kVelocity = 0.8f;
inline constexpr uint8_t kMidiVelocity = 102;

// A 61-key manual on MIDI notes 36..96, as Vornikel's Continental and each peer's main manual.
inline constexpr uint8_t kLowestNote = 36;
inline constexpr uint8_t kManualKeyCount = 61;

struct HeldKeys {
  std::string_view name;
  uint8_t key_count;

  // Key i of the chord: a fourth above the one before, wrapping round the manual, so that a
  // few keys spread over it and all 61 hold every key once.
  static constexpr uint8_t note(size_t i) { return static_cast<uint8_t>(kLowestNote + (i * 5) % kManualKeyCount); }
};

inline constexpr std::array<HeldKeys, 4> kInitHeldKeys{{
    {"Init/0keys", 0},
    {"Init/1key", 1},
    {"Init/10keys", 10},
    {"Init/61keys", 61},
}};

// The chord of the other sounds' scenarios, and every key of the manual at once.
inline constexpr HeldKeys kTenKeys{"10keys", 10};
inline constexpr HeldKeys kAllKeys{"61keys", 61};

}  // namespace bench
