#pragma once
#include <bit>
#include <cstdint>

namespace drevolt {

// A note event in one 64-bit word: kind in bits 0..7, note in bits 8..15, bits 16..31 zero,
// velocity as an IEEE f32 in bits 32..63. The editor's keyboards send it through the note queue, and
// the plug-in's event expansion produces it.
class PackedNoteEvent {
 public:
  static constexpr uint8_t kNoteOn = 0;
  static constexpr uint8_t kNoteOff = 1;
  static constexpr uint8_t kChoke = 2;
  static constexpr uint8_t kNoEvent = 255;  // the end of an expansion

  constexpr PackedNoteEvent() = default;
  constexpr PackedNoteEvent(uint8_t kind, uint8_t note, float velocity)
      : bits_(uint64_t{kind} | uint64_t{note} << 8 | uint64_t{std::bit_cast<uint32_t>(velocity)} << 32) {}
  static constexpr PackedNoteEvent none() { return {kNoEvent, 0, 0.0f}; }
  static constexpr PackedNoteEvent from_bits(uint64_t bits) {
    PackedNoteEvent event;
    event.bits_ = bits;
    return event;
  }

  constexpr uint8_t kind() const { return static_cast<uint8_t>(bits_); }
  constexpr uint8_t note() const { return static_cast<uint8_t>(bits_ >> 8); }
  constexpr float velocity() const { return std::bit_cast<float>(static_cast<uint32_t>(bits_ >> 32)); }
  constexpr uint64_t bits() const { return bits_; }
  constexpr bool operator==(const PackedNoteEvent&) const = default;

 private:
  uint64_t bits_ = uint64_t{kNoEvent};
};

}  // namespace drevolt
