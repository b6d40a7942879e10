#pragma once
// How closed contacts reach the busbars: each contact feeds up to four (busbar, tone) cells,
// and each cell knows the run of taps that feed it.
#include <array>
#include <cstdint>

namespace drevolt {

struct ContactTap {
  float gain = 0.0f;
  uint8_t tone_slot = 0;  // index into the generator's 112-slot tone vector
  uint8_t busbar = 0;
};

struct ContactTaps {
  static constexpr std::size_t kCapacity = 4;
  std::array<ContactTap, kCapacity> taps{};
  uint8_t count = 0;

  // Adds a tap unless all four are taken.
  void add(const ContactTap& tap) {
    if (count < kCapacity) taps[count++] = tap;
  }
};

// The taps of one (busbar, tone) cell: tap_list[first .. first + count).
struct BusbarCell {
  uint32_t first = 0;
  uint16_t count = 0;
};

struct TapRef {
  float gain = 0.0f;
  uint16_t contact = 0;  // index into the section's contacts
};

}  // namespace drevolt
