#pragma once
// Rendering through an AbuseInstance with the checks every abuse scenario makes on each block:
// the block is accepted, every sample is written, finite and within ±4.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tests/host/abuse_instance.h"

namespace plugin_host::abuse {

inline constexpr float kOutputLimit = 4.0f;
inline constexpr uint32_t kMaxFrames = 8192;
// Longer than any key's release with every effect off.
inline constexpr double kReleaseSeconds = 2.0;

// The eight effects' switches, by id text.
const std::array<const char*, 8>& effect_switch_ids();

class AbuseRender {
 public:
  explicit AbuseRender(AbuseInstance& instance) : instance_(instance) {}

  // One block; false (with a test failure) when it is refused or writes a bad sample.
  bool block(uint32_t frames, std::span<const NoteEvent> notes = {}, std::span<const ValueEvent> values = {});
  // Blocks of `frames` until `seconds` at `sample_rate` have passed; false at the first bad block.
  bool run(double seconds, double sample_rate, uint32_t frames = 512);
  // The last block was exactly 0 on both channels.
  bool last_block_silent() const { return last_silent_; }

  // Value events that switch every effect on (fraction 1) or off (0) at time 0.
  std::vector<ValueEvent> effects(bool on) const;
  // A note on or off for every key in [first, last] at `time`.
  static std::vector<NoteEvent> keys(uint8_t first, uint8_t last, bool on, uint32_t time = 0);

  // After note-offs for every key: the release time, then a block that must be exactly 0 (every
  // effect must be off), and in process no key down and every key slot free.
  void expect_every_key_up(double sample_rate);

 private:
  AbuseInstance& instance_;
  std::vector<float> left_ = std::vector<float>(kMaxFrames);
  std::vector<float> right_ = std::vector<float>(kMaxFrames);
  bool last_silent_ = false;
};

}  // namespace plugin_host::abuse
