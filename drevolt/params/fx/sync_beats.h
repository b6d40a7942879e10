#pragma once
#include <array>
#include <cstdint>

namespace drevolt {

// Beats of one period for the sync divisions 1..12 ("4/1" .. "1/32") at index division - 1.
inline constexpr std::array<float, 12> kSyncDivisionBeats = {
    16.0f, 8.0f, 4.0f, 2.0f, 1.0f, 2.0f / 3.0f, 0.75f, 0.5f, 1.0f / 3.0f, 0.25f, 1.0f / 6.0f, 0.125f};

// The division when `value` is 1..12, else 0 (off).
constexpr uint8_t sync_division_or_off(int32_t value) {
  return value >= 1 && value <= 12 ? static_cast<uint8_t>(value) : 0;
}

}  // namespace drevolt
