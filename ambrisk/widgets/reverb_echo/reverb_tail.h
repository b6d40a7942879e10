#pragma once

// The reverb display's decay tail: the engine's own reverb run off line on a stereo impulse, its
// envelope kept per 100-sample bin, cached under the settings rounded to what the picture can show.
// Window thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "drevolt/params/fx/fx_enums.h"

namespace ambrisk {

inline constexpr std::size_t REVERB_TAIL_BINS = 480;  // 2 s at 24000 Hz, 100 samples each

struct TailPeak {
  float left = 0.0f;
  float right = 0.0f;

  friend bool operator==(const TailPeak&, const TailPeak&) = default;
};

using ReverbTailEnvelope = std::array<TailPeak, REVERB_TAIL_BINS>;

// What the tail depends on: size, damping and width 0..1, the pre-delay in seconds, the type.
struct ReverbTailSettings {
  float size = 0.5f;
  float damping = 0.5f;
  float width = 1.0f;
  float predelay_s = 0.0f;
  drevolt::ReverbType type = drevolt::ReverbType::Room;
};

// The settings as the cache compares them: size, damping and width in steps of 1/200, the pre-delay
// in whole milliseconds, the type. Rounded halves away from zero; a negative or undefined value
// gives 0.
struct ReverbTailKey {
  std::array<std::uint32_t, 5> values{};

  friend bool operator==(const ReverbTailKey&, const ReverbTailKey&) = default;
};

ReverbTailKey reverb_tail_key(const ReverbTailSettings& settings);

// Runs a fresh reverb at 24000 Hz for 48000 samples with the key's quantised settings and the exact
// pre-delay, input 1 on both channels at the first sample; each bin keeps the largest magnitude per
// channel (an undefined output leaves it). The reverb is freed on return. Costly: call on a change.
ReverbTailEnvelope compute_reverb_tail(const ReverbTailKey& key, float predelay_s);

// The largest value over every bin and both channels; 0 for an all-zero envelope.
float tail_peak(const ReverbTailEnvelope& envelope);
// The bin a pixel column shows when `columns` columns span the 2 s: every (480 / columns)-th bin when
// narrower, repeats when wider, never past the last.
std::size_t tail_bin(std::size_t column, std::size_t columns);
// The height fraction of a bin value on a 54 dB scale below the peak: 0 for nothing to show.
float tail_height(float value, float peak);

// The last envelope with the key it was computed for. Only the draw that holds it uses it.
class ReverbTailCache {
 public:
  // The envelope for the settings: the cached one when their key is unchanged, else a new run.
  const ReverbTailEnvelope& envelope(const ReverbTailSettings& settings);
  // How many tails this cache has computed.
  std::uint32_t computations() const { return computations_; }

 private:
  std::optional<ReverbTailKey> key_;
  ReverbTailEnvelope envelope_{};
  std::uint32_t computations_ = 0;
};

}  // namespace ambrisk
