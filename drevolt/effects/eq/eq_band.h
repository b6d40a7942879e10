#pragma once
#include <array>
#include <cstdint>

namespace drevolt {

enum class EqBandKind : std::int32_t {
  Off = -1,
  LowCut = 0,  // second-order high-pass
  LowShelf = 1,
  Peak = 2,
  HighShelf = 3,
  HighCut = 4,  // second-order low-pass
};

// One band of the equaliser as its designs read it. An absent band has kind Off.
struct EqBand {
  EqBandKind kind = EqBandKind::Off;
  float frequency_hz = 0.0f;
  float gain_db = 0.0f;  // shelves and peak
  float q = 0.0f;        // peak only

  bool operator==(const EqBand&) const = default;
};

// The nine plain settings of the equaliser, in the order the bands use them.
struct EqBandSettings {
  float low_cut_hz = 0.0f;
  float low_freq_hz = 0.0f;
  float low_gain_db = 0.0f;
  float mid_freq_hz = 0.0f;
  float mid_gain_db = 0.0f;
  float mid_q = 0.0f;
  float high_freq_hz = 0.0f;
  float high_gain_db = 0.0f;
  float high_cut_hz = 0.0f;

  bool operator==(const EqBandSettings&) const = default;
};

inline constexpr std::size_t kEqBandCount = 5;

// The five bands in the order low cut, low shelf, mid peak, high shelf, high cut. Invalid or
// neutral settings switch a band off rather than failing. Pure; the editor's curves call it too.
std::array<EqBand, kEqBandCount> eq_bands(const EqBandSettings& settings);

}  // namespace drevolt
