/*
 * Renders blocks through one instance and turns a refused block or a bad sample into a test
 * failure on the spot. Every render goes through the single-block call, which reuses two buffers
 * owned by the object and records whether the block was silent. The timed render repeats that
 * call, and the key-up check runs it past the release before it reads the silence flag and looks
 * into the product.
 */
#include "tests/host/abuse_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plugin_host::abuse {

const std::array<const char*, 8>& effect_switch_ids() {
  static const std::array<const char*, 8> ids{"fx_filter_on", "fx_dist_on",   "fx_chorus_on", "fx_flanger_on",
                                              "fx_delay_on",  "fx_reverb_on", "fx_eq_on",     "fx_rotary_on"};
  return ids;
}

// Frames must not exceed kMaxFrames: both buffers have that fixed size and the fill does not check
// it.
bool AbuseRender::block(uint32_t frames, std::span<const NoteEvent> notes, std::span<const ValueEvent> values) {
  // A sample the plug-in does not write stays NaN and fails the block.
  std::fill_n(left_.begin(), frames, std::numeric_limits<float>::quiet_NaN());
  std::fill_n(right_.begin(), frames, std::numeric_limits<float>::quiet_NaN());
  float* const channels[2] = {left_.data(), right_.data()};
  if (!instance_.process(frames, {.notes = notes, .values = values}, channels)) {
    ADD_FAILURE() << "a block of " << frames << " frames was refused";
    return false;
  }
  // Starts true and falls at the first non-zero sample, so a block of zero frames counts as
  // silent.
  last_silent_ = true;
  for (const std::vector<float>* channel : {&left_, &right_}) {
    for (uint32_t i = 0; i < frames; ++i) {
      const float sample = (*channel)[i];
      // A sample of exactly 4 or -4 still passes.
      if (!std::isfinite(sample) || std::fabs(sample) > kOutputLimit) {
        ADD_FAILURE() << "sample " << i << " of a block of " << frames << " frames is " << sample;
        return false;
      }
      last_silent_ = last_silent_ && sample == 0.0f;
    }
  }
  return true;
}

bool AbuseRender::run(double seconds, double sample_rate, uint32_t frames) {
  // Whole blocks only, so the render may overshoot: 2 s at 48000 Hz in blocks of 512 takes 188
  // blocks, 96256 frames. Frames must not be 0, or the loop never ends.
  for (double done = 0.0; done < seconds * sample_rate; done += frames) {
    if (!block(frames)) return false;
  }
  return true;
}

std::vector<ValueEvent> AbuseRender::effects(bool on) const {
  std::vector<ValueEvent> values;
  for (const char* id : effect_switch_ids()) values.push_back({0, instance_.index_of(id), on ? 1.0 : 0.0});
  return values;
}

std::vector<NoteEvent> AbuseRender::keys(uint8_t first, uint8_t last, bool on, uint32_t time) {
  std::vector<NoteEvent> notes;
  // The counter is wider than a key, because a uint8_t would wrap from 255 to 0 and never pass a
  // last of 255. A first above last gives an empty list.
  for (unsigned key = first; key <= last; ++key) notes.push_back({time, static_cast<uint8_t>(key), on});
  return notes;
}

void AbuseRender::expect_every_key_up(double sample_rate) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(run(kReleaseSeconds, sample_rate));
  // Silence is judged on this block alone, as each block resets the flag.
  ASSERT_TRUE(block(4096));
  EXPECT_TRUE(last_silent_) << "with every key released and every effect off the output is exactly 0";
  const vornikel::VornikelPlugin* product = instance_.product();
  if (product == nullptr) return;
  const std::array<bool, 128> held = vornikel::held_note_flags(*product->note_link());
  for (unsigned note = 0; note < held.size(); ++note) {
    EXPECT_FALSE(held[note]) << "note " << note << " still holds a key";
    EXPECT_TRUE(product->key_slots()[note].is_free()) << "note " << note << " still has a key slot";
  }
}

}  // namespace plugin_host::abuse
