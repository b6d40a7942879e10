#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace drevolt {

// The effect numbering used throughout the engine; the effect-order parameters store kind + 1.
enum class FxKind : std::uint8_t { Filter = 0, Distortion, Chorus, Flanger, Delay, Reverb, EQ, Rotary };

inline constexpr std::size_t kFxKindCount = 8;

// The kinds processed at chain positions 0..7; always a permutation of the eight kinds.
using FxOrder = std::array<FxKind, kFxKindCount>;
// One flag per kind, indexed by the kind's value.
using FxFlags = std::array<std::uint8_t, kFxKindCount>;

constexpr std::size_t fx_index(FxKind kind) { return static_cast<std::size_t>(kind); }

inline constexpr FxOrder kIdentityFxOrder = {FxKind::Filter, FxKind::Distortion, FxKind::Chorus, FxKind::Flanger,
                                             FxKind::Delay,  FxKind::Reverb,     FxKind::EQ,     FxKind::Rotary};

}  // namespace drevolt
