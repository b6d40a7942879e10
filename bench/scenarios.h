#pragma once
// The held-key scenarios of the organ benchmarks, shared so that Vornikel's own benchmarks and
// the side-by-side run against the peer engines render the same thing: 256-sample blocks at
// 48 kHz, the default sound, and a number of keys pressed at the first sample and held.
#include <array>
#include <cstdint>
#include <string_view>

namespace bench {

inline constexpr float kSampleRate = 48000.0f;
inline constexpr uint32_t kBlockSize = 256;
// Blocks rendered with the keys down before timing starts: the key contacts have settled and
// every engine is past its attack.
inline constexpr uint32_t kSettleBlocks = 94;  // about half a second
inline constexpr uint8_t kVelocity = 100;      // MIDI velocity of every press

// A 61-key manual on MIDI notes 36..96, as Vornikel's Continental and each peer's main manual.
inline constexpr uint8_t kLowestNote = 36;
inline constexpr uint8_t kManualKeyCount = 61;

struct HeldKeys {
  std::string_view name;
  uint8_t key_count;

  // Neighbouring keys centred on the manual, so that a chord sits where a player's hands are.
  constexpr uint8_t first_note() const { return kLowestNote + (kManualKeyCount - key_count) / 2; }
};

inline constexpr std::array<HeldKeys, 4> kInitHeldKeys{{
    {"Init/0keys", 0},
    {"Init/1key", 1},
    {"Init/10keys", 10},
    {"Init/61keys", 61},
}};

}  // namespace bench
