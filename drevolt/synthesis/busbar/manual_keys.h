#pragma once
// One key section of an organ model: K keys with R contact rows each, their contacts, and the
// busbar matrix through which closed contacts gate tones onto B busbars. Built on the main
// thread (construction and activation); everything else runs on the audio thread and never
// allocates: the active list has room for every contact.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "drevolt/random.h"
#include "drevolt/safe_math.h"
#include "drevolt/synthesis/busbar/contact_taps.h"
#include "drevolt/synthesis/busbar/contact_timing.h"
#include "drevolt/synthesis/busbar/key_contact.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"
#include "drevolt/vector_path.h"

namespace drevolt {

// The taps of the contact of a key and row.
using ContactMap = ContactTaps (*)(std::size_t key, std::size_t row);

// The one-pole coefficient of the contacts with the period and time constant it came from.
struct ContactCoeffCache {
  float sample_period = 0.0f;
  float time_constant = 0.0f;
  float coefficient = 1.0f;
};

template <std::size_t K, std::size_t B>
class ManualKeys {
 public:
  static constexpr std::size_t kKeys = K;
  static constexpr std::size_t kBusbars = B;
  static constexpr std::size_t kMaxRows = 16;
  // The cell sums are kept tone by tone, the busbars side by side and padded to whole
  // four-float vectors, so that the busbar sums run as vectors over the busbars.
  static constexpr std::size_t kLanes = (B + 3) / 4 * 4;
  static_assert(K * kMaxRows <= UINT16_MAX, "contact indices are 16-bit");

  // `rows` 0 counts as 1, above 16 as 16. The tag (a four-letter tag) seeds the contacts'
  // travel fractions and the bounce generator.
  ManualKeys(ContactMap map, uint64_t tag, std::size_t rows);

  // Starts a press (on) or release of the contact key * rows + row. An index beyond the
  // section only advances the random state.
  void trigger_contact(std::size_t key, std::size_t row, bool on, float velocity,
                       const ContactTiming& timing);
  // A key already down (or beyond the section) is not pressed again.
  void press_key(std::size_t key, float velocity, const ContactTiming& timing);
  // A key that is not down (or beyond the section) changes nothing. Releases use velocity 0.5.
  void release_key(std::size_t key, const ContactTiming& timing);
  // Silences the section at once: contacts open and at rest, no keys down, cell sums 0. The
  // random state and the coefficient cache are kept.
  void clear();

  // One sample of dt seconds: advances every moving contact, recomputes the cells fed by those
  // whose level changed and drops contacts that came to rest from the active list.
  void advance_contacts(float dt);
  // The busbar signals for this sample's tone vector; all 0 while nothing is held or moving.
  // The tones must be finite, as the generator's always are: a tone whose cells are all 0 is
  // skipped, which leaves every sum exactly as adding its zero products would.
  std::array<float, B> busbar_sums(const std::array<float, kToneSlots>& tones) const;
  // Main thread. The sums start on the fastest path; a path the processor lacks runs as SSE2.
  // Every path gives the same bits, so this exists for the checks that compare them.
  void set_vector_path(VectorPath path) { vector_path_ = supported_or_sse2(path); }
  VectorPath vector_path() const { return vector_path_; }

  std::size_t rows() const { return rows_; }
  const std::vector<KeyContact>& contacts() const { return contacts_; }
  const std::vector<ContactTaps>& contact_taps() const { return contact_taps_; }
  std::span<const uint16_t> active() const { return {active_.data(), active_count_}; }
  const std::vector<TapRef>& tap_list() const { return tap_list_; }
  const BusbarCell& cell(std::size_t busbar, std::size_t tone) const {
    return cells_[busbar * kToneSlots + tone];
  }
  float cell_sum(std::size_t busbar, std::size_t tone) const {
    return cell_sums_[tone * kLanes + busbar];
  }
  uint32_t held_count() const { return held_count_; }
  bool is_held(std::size_t key) const { return key < K && held_[key] != 0; }
  uint32_t rng_state() const { return rng_state_; }
  const ContactCoeffCache& coeff_cache() const { return coeff_cache_; }

 private:
  struct BuildTap {
    uint8_t busbar;
    uint8_t tone;
    float gain;
    uint16_t contact;
  };

  void build_taps(ContactMap map);
  float contact_coefficient(float dt, float time_constant);
  void update_cells(std::size_t contact);
  void update_live_tone(std::size_t tone);
  // The sums with the lanes in vectors of kGroup floats (4, or 8 where the lanes divide by 8).
  template <std::size_t kGroup>
  [[gnu::always_inline]] inline std::array<float, B> add_tones(const std::array<float, kToneSlots>& tones) const;
  // The same loop built for AVX2, which sums eight busbars a vector where it can.
  [[gnu::target("avx2")]] std::array<float, B> add_tones_avx2(const std::array<float, kToneSlots>& tones) const;
  float next_draw() { return unit_from_draw(rng_state_ = xorshift32(rng_state_)); }

  std::vector<KeyContact> contacts_;       // index = key * rows + row
  std::vector<ContactTaps> contact_taps_;  // same index
  std::vector<uint16_t> active_;           // room for every contact; the first active_count_ used
  std::size_t active_count_ = 0;
  std::vector<TapRef> tap_list_;  // sorted by (busbar, tone)
  std::size_t rows_;
  std::array<BusbarCell, B * kToneSlots> cells_{};
  std::array<float, kToneSlots * kLanes> cell_sums_{};  // index = tone * kLanes + busbar
  // Bit t (of word t / 64) is set while a cell of tone t is not 0.
  std::array<uint64_t, (kToneSlots + 63) / 64> live_tones_{};
  std::size_t live_count_ = 0;  // bits set in live_tones_
  uint32_t held_count_ = 0;
  uint32_t rng_state_ = 0;
  ContactCoeffCache coeff_cache_{};
  std::array<uint8_t, K> held_{};
  VectorPath vector_path_ = fastest_vector_path();
};

// Seeds of the section: contact c's travel fraction, and the bounce generator's first state.
float contact_travel_fraction(std::size_t contact, uint64_t tag);
uint32_t initial_rng_state(uint64_t tag);

template <std::size_t K, std::size_t B>
ManualKeys<K, B>::ManualKeys(ContactMap map, uint64_t tag, std::size_t rows)
    : rows_(rows == 0 ? 1 : std::min(rows, kMaxRows)) {
  contacts_.resize(rows_ * K);
  contact_taps_.resize(rows_ * K);
  active_.resize(rows_ * K);
  for (std::size_t c = 0; c < contacts_.size(); ++c) {
    contacts_[c].travel_fraction = contact_travel_fraction(c, tag);
  }
  build_taps(map);
  rng_state_ = initial_rng_state(tag);
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::build_taps(ContactMap map) {
  std::vector<BuildTap> build;
  for (std::size_t key = 0; key < K; ++key) {
    for (std::size_t row = 0; row < rows_; ++row) {
      const std::size_t c = key * rows_ + row;
      const ContactTaps mapped = map(key, row);
      for (std::size_t i = 0; i < mapped.count && i < ContactTaps::kCapacity; ++i) {
        const ContactTap& tap = mapped.taps[i];
        if (tap.tone_slot >= kToneSlots || tap.busbar >= B || !std::isfinite(tap.gain)) continue;
        contact_taps_[c].add(tap);
        build.push_back({tap.busbar, tap.tone_slot, tap.gain, static_cast<uint16_t>(c)});
      }
    }
  }
  // Stable: the taps of one cell stay in build order (key, then row).
  std::stable_sort(build.begin(), build.end(), [](const BuildTap& a, const BuildTap& b) {
    return a.busbar != b.busbar ? a.busbar < b.busbar : a.tone < b.tone;
  });
  tap_list_.resize(build.size());
  for (std::size_t i = 0; i < build.size(); ++i) {
    BusbarCell& cell = cells_[build[i].busbar * kToneSlots + build[i].tone];
    if (cell.count == 0) cell.first = static_cast<uint32_t>(i);
    ++cell.count;
    tap_list_[i] = {build[i].gain, build[i].contact};
  }
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::trigger_contact(std::size_t key, std::size_t row, bool on, float velocity,
                                       const ContactTiming& timing) {
  const std::size_t c = key * rows_ + row;
  const uint32_t x1 = rng_state_ = xorshift32(rng_state_);
  std::array<BounceWindow, 3> windows{};
  uint8_t bounce_count = 0;
  if (timing.click_amount > 0.01f) {
    bounce_count = saturating_cast<uint8_t>(next_draw() * 3.999f);
    for (uint8_t w = 0; w < bounce_count; ++w) {
      windows[w].start = next_draw() * 0.0011f;
      windows[w].end = windows[w].start + next_draw() * 0.00037f + 0.00003f;
    }
  }
  const float final_draw = next_draw();
  if (c >= contacts_.size()) return;

  const float release_scale = on ? 1.0f : 0.5f;
  const float travel =
      (timing.slow_travel + safe_clamp(velocity, 0.0f, 1.0f) * (timing.fast_travel - timing.slow_travel)) *
      release_scale;
  const float jitter = 1.0f + 0.1f * static_cast<float>(static_cast<int32_t>(x1)) * 0x1p-31f;
  const float click = safe_clamp(timing.click_amount, 0.0f, 1.0f);

  KeyContact& contact = contacts_[c];
  contact.closing = on;
  contact.elapsed = 0.0f;
  contact.travel_delay = jitter * nan_max(travel, 0.0f) * contact.travel_fraction;
  contact.bounce_depth = (0.5f + 0.5f * final_draw) * click * release_scale;
  contact.bounce_windows = windows;
  contact.bounce_count = bounce_count;
  contact.travelled = false;
  // The click speeds the contact up: 3 ms at click 0 down to 0.045 ms at click 1.
  contact.time_constant = 0.003f - 0.002955f * click;
  if (!contact.listed) {
    contact.listed = true;
    active_[active_count_++] = static_cast<uint16_t>(c);
  }
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::press_key(std::size_t key, float velocity, const ContactTiming& timing) {
  if (key >= K || held_[key] != 0) return;
  held_[key] = 1;
  ++held_count_;
  for (std::size_t row = 0; row < rows_; ++row) trigger_contact(key, row, true, velocity, timing);
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::release_key(std::size_t key, const ContactTiming& timing) {
  if (key >= K || held_[key] == 0) return;
  held_[key] = 0;
  if (held_count_ > 0) --held_count_;
  for (std::size_t row = 0; row < rows_; ++row) trigger_contact(key, row, false, 0.5f, timing);
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::clear() {
  for (KeyContact& contact : contacts_) {
    contact.level = 0.0f;
    contact.travelled = true;
    contact.listed = false;
  }
  active_count_ = 0;
  held_.fill(0);
  held_count_ = 0;
  cell_sums_.fill(0.0f);
  live_tones_.fill(0);
  live_count_ = 0;
}

template <std::size_t K, std::size_t B>
float ManualKeys<K, B>::contact_coefficient(float dt, float time_constant) {
  // The exponential runs only when the period or a contact's time constant changes.
  if (time_constant != coeff_cache_.time_constant || dt != coeff_cache_.sample_period) {
    coeff_cache_ = {dt, time_constant, 1.0f - std::exp(-dt / nan_max(time_constant, 0.000045f))};
  }
  return coeff_cache_.coefficient;
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::update_cells(std::size_t contact) {
  const ContactTaps& taps = contact_taps_[contact];
  for (std::size_t i = 0; i < taps.count; ++i) {
    const ContactTap& tap = taps.taps[i];
    const BusbarCell& cell = cells_[tap.busbar * kToneSlots + tap.tone_slot];
    float sum = 0.0f;
    if (cell.count == 1) {
      // The common cell, fed by this contact alone: its one product, without the walk.
      sum += contacts_[contact].level * tap.gain;
    } else {
      for (std::size_t j = cell.first; j < cell.first + cell.count; ++j) {
        sum += contacts_[tap_list_[j].contact].level * tap_list_[j].gain;
      }
    }
    float& cell_sum = cell_sums_[tap.tone_slot * kLanes + tap.busbar];
    // The tone's liveness can change only where this cell turns zero or leaves it.
    const bool was_zero = cell_sum == 0.0f;
    cell_sum = sum;
    if (was_zero != (sum == 0.0f)) update_live_tone(tap.tone_slot);
  }
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::update_live_tone(std::size_t tone) {
  const float* cells = &cell_sums_[tone * kLanes];
  bool live = false;
  for (std::size_t b = 0; b < kLanes; ++b) live |= cells[b] != 0.0f;
  const uint64_t bit = uint64_t{1} << (tone % 64);
  uint64_t& word = live_tones_[tone / 64];
  if (live == ((word & bit) != 0)) return;
  word ^= bit;
  if (live) {
    ++live_count_;
  } else {
    --live_count_;
  }
}

template <std::size_t K, std::size_t B>
void ManualKeys<K, B>::advance_contacts(float dt) {
  std::size_t i = 0;
  while (i < active_count_) {
    const uint16_t c = active_[i];
    KeyContact& contact = contacts_[c];
    const uint32_t level_bits = std::bit_cast<uint32_t>(contact.level);
    const bool done = contact.advance(dt, contact_coefficient(dt, contact.time_constant));
    // The cells are sums of levels: a contact still travelling leaves them as they are.
    if (std::bit_cast<uint32_t>(contact.level) != level_bits) update_cells(c);
    if (done) {
      // Move the last entry into this place and visit the same position again.
      contact.listed = false;
      active_[i] = active_[--active_count_];
    } else {
      ++i;
    }
  }
}

template <std::size_t K, std::size_t B>
std::array<float, B> ManualKeys<K, B>::busbar_sums(const std::array<float, kToneSlots>& tones) const {
  if (held_count_ == 0 && active_count_ == 0) return {};
  return vector_path_ == VectorPath::kAvx2 ? add_tones_avx2(tones) : add_tones<4>(tones);
}

template <std::size_t K, std::size_t B>
template <std::size_t kGroup>
inline std::array<float, B> ManualKeys<K, B>::add_tones(const std::array<float, kToneSlots>& tones) const {
  // Each busbar still sums its cells in rising tone order, one lane per busbar. A lane starts
  // at +0 and so never holds -0, and adding a zero product to it changes no bit: silent tones
  // can be left out. Walking the live bits costs about half as much again per tone as the
  // plain walk, so that walk serves once two thirds of the tones are live.
  //
  // The lanes are vector locals until the end, so they stay in registers: summed in the result
  // itself, which the compiler cannot tell from the cells, every tone stored and loaded them.
  static_assert(kLanes % kGroup == 0);
  constexpr std::size_t kGroups = kLanes / kGroup;
  typedef float Group __attribute__((vector_size(4 * kGroup)));
  Group groups[kGroups] = {};
  const auto add_tone = [&](std::size_t t) {
    const float tone = tones[t];
    const float* cells = &cell_sums_[t * kLanes];
#pragma GCC unroll 4
    for (std::size_t g = 0; g < kGroups; ++g) {
      Group group_cells;
      std::memcpy(&group_cells, cells + g * kGroup, sizeof group_cells);
      groups[g] += group_cells * tone;
    }
  };
  if (3 * live_count_ > 2 * kToneSlots) {
    for (std::size_t t = 0; t < kToneSlots; ++t) add_tone(t);
  } else {
    for (std::size_t w = 0; w < live_tones_.size(); ++w) {
      for (uint64_t bits = live_tones_[w]; bits != 0; bits &= bits - 1) {
        add_tone(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      }
    }
  }
  std::array<float, B> sums;
  for (std::size_t b = 0; b < B; ++b) sums[b] = groups[b / kGroup][b % kGroup];
  return sums;
}

template <std::size_t K, std::size_t B>
std::array<float, B> ManualKeys<K, B>::add_tones_avx2(const std::array<float, kToneSlots>& tones) const {
  return add_tones<kLanes % 8 == 0 ? 8 : 4>(tones);
}

}  // namespace drevolt
