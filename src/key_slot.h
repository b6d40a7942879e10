#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace vornikel {

// Which key a MIDI note pressed, so that its release frees that very key even after the octave
// shift or the model changed. One per note 0..127.
struct KeySlot {
  static constexpr uint8_t kContinental = 0;
  static constexpr uint8_t kCompact = 1;
  static constexpr uint8_t kFree = 2;
  static constexpr uint8_t kManual = 0;
  static constexpr uint8_t kBass = 1;  // the Compact's bass section

  uint8_t model = kFree;
  uint8_t section = kManual;
  uint64_t key = 0;  // key index within the section

  bool is_free() const { return model == kFree; }
  bool operator==(const KeySlot&) const = default;
};

constexpr size_t kKeySlotCount = 128;
using KeySlots = std::array<KeySlot, kKeySlotCount>;

}  // namespace vornikel
