/*
 * Keeps twelve running phases, one per pitch class of the lowest octave, and renders the tones of
 * all octaves from them on each step, so tones an octave apart stay locked together. The setters
 * limit and store their values, then recompute the increments, pulse offsets or filter
 * coefficients that step() reads. The constructor builds one band-limited table per octave with
 * room for the highest tuning, offset and vibrato, so no setter has to rebuild them.
 */
#include "drevolt/synthesis/busbar/tone_generator.h"

#include <bit>
#include <cmath>

#include "drevolt/random.h"
#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr double kMinSampleRate = 8000.0;
// The highest tuning (480 / 440) times +50 cents: no partial may pass the band limit at any
// tuning or offset, on top of the vibrato's widest deviation.
constexpr double kTuningHeadroom = 1.1228751682139324;
constexpr uint32_t kMaxPartials = 4096;
constexpr uint32_t kMinTableLength = 2048;
constexpr uint32_t kMaxTableLength = 65536;
constexpr uint32_t kSamplesPerPartial = 32;  // keeps linear interpolation clean
constexpr double kTurn = 4294967296.0;       // 2^32: one cycle of a u32 phase

uint32_t partial_count(double band_limit_hz, double highest_hz) {
  const double n = std::floor(band_limit_hz / highest_hz);
  const uint32_t count = saturating_cast<uint32_t>(n);  // negative counts as 0
  // A tone above the band limit still gets its fundamental: 20000 / 25000 floors to 0 and returns
  // 1, while 20000 / 1000 returns 20.
  if (count == 0) return 1;
  return count > kMaxPartials ? kMaxPartials : count;
}

// Both bounds are powers of two, so the result is one too, as SawTable requires. 20 partials need
// 640 samples, round up to 1024 and are raised to 2048; 4096 partials are held at 65536, which
// leaves 16 samples each.
uint32_t table_length(uint32_t partials) {
  const uint32_t length = std::bit_ceil(kSamplesPerPartial * partials);
  if (length < kMinTableLength) return kMinTableLength;
  return length > kMaxTableLength ? kMaxTableLength : length;
}

// Four lanes, as every x86-64 processor has them.
struct Sse2Lanes : LaneTypes<4> {};

}  // namespace

ToneGenerator::ToneGenerator(const ToneGeneratorConfig& config, uint64_t tag, float sample_rate)
    : sample_rate_(nan_max(static_cast<double>(sample_rate), kMinSampleRate)),
      base_hz_(effective_base_hz(config)),
      amount_(effective_amount(config)),
      octave_count_(effective_octaves(config)) {
  for (std::size_t k = 0; k < kPitchClasses; ++k) {
    phases_[k] = static_cast<uint32_t>(splitmix64(tag ^ (k + 1)) >> 32);
  }
  // A coefficient of 1 makes the filter pass its tone straight through; update_filter_coeffs()
  // rewrites only the slots of octaves in use.
  filter_coeffs_.fill(1.0f);
  set_pulse_width(0.5f, 0.0f);
  rebuild_tables();
}

void ToneGenerator::rebuild_tables() {
  const double band_limit_hz = std::fmin(0.45 * sample_rate_, 20000.0);
  const double headroom = (1.0 + static_cast<double>(amount_)) * kTuningHeadroom;
  tables_.clear();
  tables_.reserve(octave_count_);
  for (std::size_t octave = 0; octave < octave_count_; ++octave) {
    // The octave's highest tone, pitch class B, at its widest.
    const double highest_hz = base_hz_ * std::exp2(static_cast<double>(octave) + 11.0 / 12.0) * headroom;
    const uint32_t partials = partial_count(band_limit_hz, highest_hz);
    const SawTable& table = tables_.emplace_back(partials, table_length(partials));
    // These entries hold raw pointers into the tables' samples, so they must be refilled whenever
    // tables_ is rebuilt.
    octave_tables_[octave] = {table.values(), table.shift(), table.frac_mask(), table.frac_scale()};
  }
  filter_states_.fill(0.0f);
  update_increments();
}

double ToneGenerator::nominal_hz(std::size_t octave, std::size_t pitch_class) const {
  return base_hz_ * std::exp2(static_cast<double>(octave) + pitch_class / 12.0) * (tuning_hz_ / 440.0) *
         std::exp2(static_cast<double>(note_offsets_[pitch_class]) / 1200.0);
}

void ToneGenerator::update_increments() {
  for (std::size_t pc = 0; pc < kPitchClasses; ++pc) {
    // Only octave 0 has increments; the render shifts its phases left for the higher octaves. A
    // 100 Hz tone at 48000 Hz advances by about 8.95 million per sample.
    increments_[pc] = saturating_cast<uint32_t>(nominal_hz(0, pc) / sample_rate_ * kTurn);
  }
  // The coefficients depend on each tone's frequency. While the filter is off they may go stale,
  // since set_tone_filter() recomputes them when it switches on.
  if (filter_on_) update_filter_coeffs();
}

void ToneGenerator::set_tuning(float hz) {
  // A non-finite tuning keeps the previous one, whereas a non-finite note offset counts as 0
  // cents.
  if (!std::isfinite(hz)) return;
  tuning_hz_ = safe_clamp(hz, 400.0f, 480.0f);
  update_increments();
}

void ToneGenerator::set_note_offsets(const std::array<float, kPitchClasses>& cents) {
  for (std::size_t pc = 0; pc < kPitchClasses; ++pc) {
    note_offsets_[pc] = std::isfinite(cents[pc]) ? safe_clamp(cents[pc], -50.0f, 50.0f) : 0.0f;
  }
  update_increments();
}

void ToneGenerator::set_pulse_width(float width, float spread) {
  if (!std::isfinite(width) || !std::isfinite(spread)) return;
  // The spread tilts the width from width - spread/2 at octave 0 to width + spread/2 at the top.
  const float last_octave = static_cast<float>((octave_count_ < 2 ? 2 : octave_count_) - 1);
  for (std::size_t i = 0; i < kMaxOctaves; ++i) {
    // With five octaves the tilt runs from -0.5 to 0.5 in steps of 0.25, so width 0.5 and spread
    // 0.2 give 0.4 up to 0.6. The divisor is at least 1, even for a single octave.
    const float tilt = static_cast<float>(i) / last_octave - 0.5f;
    // At width 0 the two ramps would cancel to silence, so the limits keep the pulse away from
    // both ends.
    const float w = safe_clamp(width + tilt * spread, 0.05f, 0.95f);
    pulse_offsets_[i] = saturating_cast<uint32_t>(static_cast<double>(w) * kTurn);
  }
}

void ToneGenerator::set_tone_filter(float ratio) {
  if (!std::isfinite(ratio)) return;
  if (ratio <= 0.0f) {
    filter_on_ = false;
    filter_ratio_ = 0.0f;
    return;
  }
  if (!filter_on_) filter_states_ = tones_;  // switching on starts from the current tones: no step
  filter_ratio_ = safe_clamp(ratio, 0.001f, 1000.0f);
  filter_on_ = true;
  update_filter_coeffs();
}

void ToneGenerator::update_filter_coeffs() {
  for (std::size_t octave = 0; octave < octave_count_; ++octave) {
    for (std::size_t pc = 0; pc < kPitchClasses; ++pc) {
      // The cutoff is the ratio times the tone's own frequency, without vibrato. Ratio 1 on a 1000
      // Hz tone at 48000 Hz gives x = -0.131 and a coefficient of about 0.123.
      const double x = -kTwoPi<double> * filter_ratio_ * nominal_hz(octave, pc) / sample_rate_;
      filter_coeffs_[tone_slot(octave, pc)] = safe_clamp(static_cast<float>(1.0 - std::exp(x)), 0.0f, 1.0f);
    }
  }
}

void ToneGenerator::step(float vibrato) {
  // Without vibrato every deviation is 0 (each increment times a zero of either sign).
  if (vibrato == 0.0f) {
    for (std::size_t pc = 0; pc < kPitchClasses; ++pc) phases_[pc] += increments_[pc];
  } else {
    for (std::size_t pc = 0; pc < kPitchClasses; ++pc) {
      const auto deviation =
          static_cast<uint32_t>(saturating_cast<int32_t>(static_cast<float>(increments_[pc]) * vibrato));
      // Unsigned wrap-around makes a negative deviation subtract: increment 1000 with vibrato
      // -0.25 adds 2^32 - 250, a net advance of 750. The phase itself wraps the same way at each
      // full cycle.
      phases_[pc] += increments_[pc] + deviation;
    }
  }
  render_octaves();
  // The filter works in place on the tones just rendered, so it has to follow the render.
  if (!filter_on_) return;
  if (vector_path_ == VectorPath::kAvx2) {
    filter_tones_avx2(filter_coeffs_.data(), filter_states_.data(), tones_.data(), kToneSlots);
  } else {
    filter_tones<Sse2Lanes>(filter_coeffs_.data(), filter_states_.data(), tones_.data(), kToneSlots);
  }
}

void ToneGenerator::render_octaves() {
  const OctaveRenderInput input{octave_tables_.data(), pulse_offsets_.data(), phases_.data(), octave_count_};
  float* out = &tones_[tone_slot(0, 0)];
  if (vector_path_ == VectorPath::kAvx2) {
    render_octaves_avx2(input, out);
  } else {
    // The namespace is spelled out because the member function of the same name hides the free
    // template here.
    drevolt::render_octaves<Sse2Lanes, kPitchClasses>(input, out);
  }
}

}  // namespace drevolt
