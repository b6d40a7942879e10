// Every vector path the processor runs renders the same bits as SSE2: the tone generator over
// long runs of changing tunings, widths, filters and vibrato at several rates, each key
// section's busbar sums over random tones with chords pressed, moving and released, and the
// Compact's octave filters over random input with their capacitors changing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "drevolt/random.h"
#include "drevolt/synthesis/busbar/manual_sections.h"
#include "drevolt/synthesis/busbar/tone_generator.h"
#include "drevolt/synthesis/compact/octave_filter_bank.h"
#include "drevolt/vector_path.h"
#include "tests/support/vector_paths.h"

namespace drevolt {
namespace {

constexpr float kDt = 1.0f / 48000.0f;

// A draw in lo..hi from the running state.
float draw(uint32_t& state, float lo, float hi) {
  state = xorshift32(state);
  return lo + (hi - lo) * unit_from_draw(state);
}

// The bits of every value, so that -0 and +0 (and NaN payloads) count as different.
template <std::size_t N>
std::vector<uint32_t> append_bits(std::vector<uint32_t> bits, const std::array<float, N>& values) {
  for (float v : values) bits.push_back(std::bit_cast<uint32_t>(v));
  return bits;
}

bool has_signal(const std::vector<uint32_t>& bits) {
  return std::any_of(bits.begin(), bits.end(), [](uint32_t b) { return (b & 0x7FFFFFFFu) != 0; });
}

// The tone vectors of `samples` steps; the settings change every 997 samples.
std::vector<uint32_t> render_tones(VectorPath path, float rate, std::size_t samples) {
  ToneGenerator generator(kToneGeneratorConfig, four_letter_tag("comb"), rate);
  generator.set_vector_path(path);
  EXPECT_EQ(generator.vector_path(), path);
  uint32_t state = 0x2545F491u;
  std::vector<uint32_t> bits;
  for (std::size_t n = 0; n < samples; ++n) {
    if (n % 997 == 0) {
      generator.set_tuning(draw(state, 400.0f, 480.0f));
      std::array<float, kPitchClasses> cents{};
      for (float& c : cents) c = draw(state, -50.0f, 50.0f);
      generator.set_note_offsets(cents);
      generator.set_pulse_width(draw(state, 0.05f, 0.95f), draw(state, -0.9f, 0.9f));
      generator.set_tone_filter(draw(state, -1.0f, 3.0f));  // off about a quarter of the time
    }
    generator.step(draw(state, -0.1f, 0.1f));
    bits = append_bits(std::move(bits), generator.tones());
  }
  return bits;
}

TEST(VectorPaths, ToneGeneratorRendersTheSameBitsOnEveryPath) {
  for (float rate : {8000.0f, 44100.0f, 48000.0f, 96000.0f}) {
    SCOPED_TRACE(rate);
    const std::vector<uint32_t> reference = render_tones(VectorPath::kSse2, rate, 12000);
    ASSERT_TRUE(has_signal(reference));
    for (VectorPath path : test_support::supported_vector_paths()) {
      SCOPED_TRACE(vector_path_name(path));
      EXPECT_TRUE(render_tones(path, rate, 12000) == reference);
    }
  }
}

// Random tones of both signs and a wide range of sizes: the sums see every rounding case.
std::array<float, kToneSlots> random_tones(uint32_t& state) {
  std::array<float, kToneSlots> tones{};
  for (float& t : tones) t = draw(state, -1.0f, 1.0f) * std::exp2(draw(state, -20.0f, 4.0f));
  return tones;
}

// Chords of `keys` random keys pressed and released in turn, contacts moving throughout.
template <typename Section>
std::vector<uint32_t> render_sums(VectorPath path, std::size_t keys) {
  Section section;
  section.set_vector_path(path);
  EXPECT_EQ(section.vector_path(), path);
  const ContactTiming timing{0.7f, 0.0005f, 0.004f};
  uint32_t state = 0x9E3779B9u;
  std::vector<uint32_t> bits;
  for (std::size_t n = 0; n < 6000; ++n) {
    if (n % 1500 == 0) {
      for (std::size_t k = 0; k < Section::kKeys; ++k) section.release_key(k, timing);
      for (std::size_t i = 0; i < keys; ++i) {
        section.press_key(static_cast<std::size_t>(draw(state, 0.0f, Section::kKeys)), draw(state, 0.0f, 1.0f), timing);
      }
    }
    section.advance_contacts(kDt);
    bits = append_bits(std::move(bits), section.busbar_sums(random_tones(state)));
  }
  return bits;
}

template <typename Section>
void expect_same_sums_on_every_path() {
  // Few keys walk the live tones, a full manual walks every tone.
  for (std::size_t keys : {1u, 10u, 200u}) {
    SCOPED_TRACE(keys);
    const std::vector<uint32_t> reference = render_sums<Section>(VectorPath::kSse2, keys);
    ASSERT_TRUE(has_signal(reference));
    for (VectorPath path : test_support::supported_vector_paths()) {
      SCOPED_TRACE(vector_path_name(path));
      EXPECT_TRUE(render_sums<Section>(path, keys) == reference);
    }
  }
}

TEST(VectorPaths, BusbarSumsAreTheSameBitsOnEveryPathInEverySection) {
  expect_same_sums_on_every_path<ContinentalManual>();
  expect_same_sums_on_every_path<CompactManual>();
  expect_same_sums_on_every_path<CompactBass>();
}

// The six filters' outputs over `samples` steps; a filter's capacitors change every 499 samples.
std::vector<uint32_t> render_octave_filters(VectorPath path, double rate, std::size_t samples) {
  OctaveFilterBank bank(rate, kOctaveCapacitors);
  bank.set_vector_path(path);
  EXPECT_EQ(bank.vector_path(), path);
  uint32_t state = 0x3C6EF372u;
  std::vector<uint32_t> bits;
  for (std::size_t n = 0; n < samples; ++n) {
    if (n % 499 == 0) {
      const std::size_t filter = n / 499 % kOctaveFilters;
      bank.set_capacitors(filter, draw(state, kMinCapacitorScale, kMaxCapacitorScale) * kOctaveCapacitors[filter]);
    }
    std::array<double, kOctaveFilters> x{};
    for (double& xi : x) xi = draw(state, -1.0f, 1.0f);
    bits = append_bits(std::move(bits), bank.process(x));
  }
  return bits;
}

TEST(VectorPaths, CompactOctaveFiltersStepTheSameBitsOnEveryPath) {
  for (double rate : {8000.0, 48000.0, 96000.0}) {
    SCOPED_TRACE(rate);
    const std::vector<uint32_t> reference = render_octave_filters(VectorPath::kSse2, rate, 12000);
    ASSERT_TRUE(has_signal(reference));
    for (VectorPath path : test_support::supported_vector_paths()) {
      SCOPED_TRACE(vector_path_name(path));
      EXPECT_TRUE(render_octave_filters(path, rate, 12000) == reference);
    }
  }
}

}  // namespace
}  // namespace drevolt
