/*
 * Drives whole reverbs with impulses, seeded noise and silence, and checks line lengths, decay
 * maths, loop gains, predelay, width, mixing, sleeping and moving. Most of the tests compare two
 * reverbs fed the same samples, or read the room, hall and plate networks directly after a call to
 * process. The order of calls matters: the first sample after construction takes its settings at
 * once, later changes glide, and a network becomes active when its type is processed. Sample
 * counts are worked out at 44.1 kHz unless a test names another rate.
 */
#include "drevolt/effects/reverb/reverb.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>
#include <vector>

#include "drevolt/effects/reverb/reverb_decay.h"

namespace drevolt {
namespace {

constexpr float kReverbRate = 44100.0f;

// Seeded white noise in -0.5..0.5 (xorshift32), so failures repeat.
class Noise {
 public:
  // The seed must not be 0: the shifts and xors keep a zero state at zero, and next() would then
  // return -0.5 for ever.
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^32 maps the state to 0..1. The largest states round up to 2^32 in float, so
    // 0.5 itself can come out.
    return static_cast<float>(state_) / 4294967296.0f - 0.5f;
  }

 private:
  std::uint32_t state_;
};

// The wet output for an impulse on both channels at sample 0.
std::vector<StereoFrame> impulse_response(Reverb& reverb, const ReverbSettings& settings, int samples) {
  std::vector<StereoFrame> out;
  for (int n = 0; n < samples; ++n) {
    const float x = n == 0 ? 1.0f : 0.0f;
    out.push_back(reverb.process(settings, x, x));
  }
  return out;
}

// Index of the first frame in which either channel is not exactly 0, or -1 when the whole response
// is silent. A NaN counts as sound, since it compares unequal to 0.
int first_nonzero(const std::vector<StereoFrame>& frames) {
  for (std::size_t n = 0; n < frames.size(); ++n) {
    if (frames[n].left != 0.0f || frames[n].right != 0.0f) return static_cast<int>(n);
  }
  return -1;
}

struct LengthCase {
  float rate;
  std::array<std::size_t, 8> left_combs;
  std::array<std::size_t, 8> hall_primes;
  std::size_t hall_extra_cells;
};

// The comb lengths are rounded to the nearest sample: 1116 * 48000 / 44100 = 1214.7 gives 1215.
// The hall lengths are then raised to a prime: 2251 scales to 2450.07, and the next prime from
// 2450 up is 2459, although 2447 is nearer.
TEST(Reverb, LineLengthsScaleToTheRate) {
  const LengthCase cases[] = {
      {44100.0f, {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}, {1201, 1361, 1559, 1693, 1873, 2027, 2251, 2399}, 16},
      {48000.0f, {1215, 1293, 1390, 1476, 1548, 1623, 1695, 1760}, {1307, 1481, 1697, 1847, 2039, 2207, 2459, 2617}, 16},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.rate);
    const Reverb reverb(c.rate);
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(reverb.room().comb_lengths[i], c.left_combs[i]);
      // A room line has four cells more than its delay; the hall lines have sixteen more, the same
      // number at both rates.
      EXPECT_EQ(reverb.room().lines.line(i).size(), c.left_combs[i] + 4);
      EXPECT_EQ(reverb.hall().lengths[i], c.hall_primes[i]);
      EXPECT_EQ(reverb.hall().lines.line(i).size(), c.hall_primes[i] + c.hall_extra_cells);
    }
  }
}

TEST(Reverb, ReferenceLengthsAt44100) {
  const Reverb reverb(kReverbRate);
  const std::array<std::size_t, 8> right_combs = {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640};
  // The right channel's combs follow the left's at indices 8 to 15, each 23 samples longer than
  // its left partner, so 1116 pairs with 1139.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(reverb.room().comb_lengths[8 + i], right_combs[i]);
  const std::array<std::size_t, 4> diffusers = {210, 159, 562, 410};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(reverb.plate().diffusers[i].length, diffusers[i]);
  // A quarter of a second is 11025 samples; the line has eight cells beyond that.
  EXPECT_EQ(reverb.predelay_cells(), 11033u);
}

// One row of the decay table. The tolerance is set per row because the expected times are written
// with different numbers of digits.
struct DecayCase {
  ReverbType type;
  float size;
  float seconds;
  float tolerance;
};

// Hall and plate times grow geometrically with size, so the middle is the root of the product of
// the ends: sqrt(1 * 12) = 3.4641 and sqrt(0.8 * 8) = 2.5298. The room does not follow that rule
// and climbs steeply near size 1.
TEST(ReverbDecay, DecayTimeFollowsSize) {
  const DecayCase cases[] = {
      {ReverbType::Room, 0.0f, 0.605f, 0.0005f}, {ReverbType::Room, 0.5f, 1.238f, 0.0005f},
      {ReverbType::Room, 1.0f, 10.68f, 0.005f},  {ReverbType::Hall, 0.0f, 1.0f, 1e-6f},
      {ReverbType::Hall, 0.5f, 3.4641016f, 1e-5f}, {ReverbType::Hall, 1.0f, 12.0f, 1e-5f},
      {ReverbType::Plate, 0.0f, 0.8f, 1e-6f},    {ReverbType::Plate, 0.5f, 2.5298221f, 1e-5f},
      {ReverbType::Plate, 1.0f, 8.0f, 1e-5f},
  };
  for (const DecayCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " size " << c.size);
    EXPECT_NEAR(reverb_decay_time_s(c.type, c.size), c.seconds, c.tolerance);
  }
}

TEST(ReverbDecay, DampingCornerFallsFrom20kHzTo1kHz) {
  EXPECT_FLOAT_EQ(reverb_damping_hz(0.0f), 20000.0f);
  // The corner is 20000 * 20^-damp, so halfway gives 20000 / sqrt(20) = 4472 Hz.
  EXPECT_NEAR(reverb_damping_hz(0.5f), 4472.136f, 0.01f);
  EXPECT_FLOAT_EQ(reverb_damping_hz(1.0f), 1000.0f);
}

// Each line loses 60 dB in T at low frequencies: g = 10^(-3 n / (T fs)).
void expect_line_loop(const TankInputs& loop, std::size_t length, float decay_s, float pole) {
  // A line of 1116 samples with a decay of 1.238 s gives 10^(-3348 / 54596), about 0.868 per pass.
  // Longer lines get a smaller gain, so that all lines of a network fade at the same pace.
  const float g = std::pow(10.0f, -3.0f * static_cast<float>(length) / (decay_s * kReverbRate));
  EXPECT_FLOAT_EQ(loop.decay, g);
  // This is the share of the signal that bypasses the damping low-pass. Where that low-pass lets
  // nothing through, a pass keeps g * g^4 = g^5, so the highest tones fade up to five times as
  // fast as the lows.
  EXPECT_FLOAT_EQ(loop.bright, std::pow(g, 4.0f));
  EXPECT_FLOAT_EQ(loop.damping, pole);
}

TEST(Reverb, FirstSampleSetsTheLoopGainsOfAllThreeNetworks) {
  for (float size : {0.0f, 0.3f, 1.0f}) {
    SCOPED_TRACE(size);
    const float damp = 0.25f;
    Reverb reverb(kReverbRate);
    // One silent sample is enough, because the first sample takes size and damp without a glide.
    // Hall is the type asked for, yet the loop gains of room and plate must be set by the same
    // call.
    reverb.process({ReverbType::Hall, size, damp, 1.0f}, 0.0f, 0.0f);
    // With damp 0.25 the corner is 20000 / 20^0.25, about 9457 Hz, and the one-pole coefficient
    // comes to about 0.26.
    const float pole = std::exp(-2.0f * std::numbers::pi_v<float> * 20000.0f * std::pow(20.0f, -damp) / kReverbRate);

    const float room_t = reverb_decay_time_s(ReverbType::Room, size);
    for (std::size_t i = 0; i < 8; ++i) {
      expect_line_loop(reverb.room().comb_inputs[i], reverb.room().comb_lengths[i], room_t, pole);
      expect_line_loop(reverb.room().comb_inputs[8 + i], reverb.room().comb_lengths[8 + i], room_t, pole);
    }
    const float hall_t = reverb_decay_time_s(ReverbType::Hall, size);
    for (std::size_t k = 0; k < 8; ++k) expect_line_loop(reverb.hall().line_inputs[k], reverb.hall().lengths[k], hall_t, pole);

    const float plate_t = reverb_decay_time_s(ReverbType::Plate, size);
    const float h = std::pow(10.0f, -0.60390586f / plate_t);
    const PlateNetwork& plate = reverb.plate();
    EXPECT_FLOAT_EQ(plate.tank_inputs.decay, h);
    // The plate uses the eighth power here, where the lines of the room and hall use the fourth.
    EXPECT_FLOAT_EQ(plate.tank_inputs.bright, std::pow(h, 8.0f));
    EXPECT_FLOAT_EQ(plate.tank_inputs.damping, pole);
    EXPECT_FLOAT_EQ(plate.cross_feed_gain, h);
    // The gain is h + 0.15 held to at most 0.5, and the two branches meet at h = 0.35. Size 0
    // gives h of about 0.176 and a gain of 0.326; sizes 0.3 and 1 reach the cap.
    const float fixed_gain = h >= 0.35f ? 0.5f : h + 0.15f;  // h stays above 0.1 for every size
    EXPECT_FLOAT_EQ(plate.left_branch.second_allpass_gain, fixed_gain);
    EXPECT_FLOAT_EQ(plate.right_branch.second_allpass_gain, fixed_gain);
    // Longer decays are turned down: 0.8 s gives a gain of about 0.95, 8 s about 0.52.
    EXPECT_FLOAT_EQ(plate.output_gain, 1.0f / std::sqrt(0.354f * plate_t + 0.82f));
    EXPECT_GT(reverb.room().output_gain, 0.0f);
    EXPECT_GT(reverb.hall().output_gain, 0.0f);
    // Being active follows from the type asked for and not from the input, which was silent.
    EXPECT_TRUE(reverb.is_active(ReverbType::Hall));
    EXPECT_FALSE(reverb.is_active(ReverbType::Room));
    EXPECT_FALSE(reverb.is_active(ReverbType::Plate));
  }
}

TEST(Reverb, ZeroPredelayFeedsTheNetworkInTheSameSample) {
  // The room's first echo is its shortest comb, 1116 samples after the input reaches it.
  Reverb reverb(kReverbRate);
  reverb.set_predelay(0.0f);
  EXPECT_EQ(first_nonzero(impulse_response(reverb, {ReverbType::Room, 0.5f, 0.5f, 1.0f}, 3000)), 1116);
}

TEST(Reverb, PredelaySetBeforeTheFirstSampleShiftsTheWetPathExactly) {
  const ReverbSettings settings{ReverbType::Room, 0.5f, 0.5f, 1.0f};
  Reverb plain(kReverbRate);
  Reverb delayed(kReverbRate);
  delayed.set_predelay(0.1f);
  EXPECT_EQ(delayed.target_predelay(), 4410u);
  const std::vector<StereoFrame> reference = impulse_response(plain, settings, 6000);
  const std::vector<StereoFrame> shifted = impulse_response(delayed, settings, 4410 + 6000);
  EXPECT_EQ(first_nonzero(shifted), 4410 + 1116);
  // The networks receive the same samples, only 4410 later, so the outputs must be equal and not
  // merely close.
  for (std::size_t n = 0; n < reference.size(); ++n) {
    ASSERT_EQ(shifted[n + 4410].left, reference[n].left) << "sample " << n;
    ASSERT_EQ(shifted[n + 4410].right, reference[n].right) << "sample " << n;
  }
}

TEST(Reverb, PredelayIsHeldWithinItsLine) {
  Reverb reverb(kReverbRate);
  // 0.3 s would be 13230 samples, so it is held at the 11025 of a quarter second.
  reverb.set_predelay(0.3f);
  EXPECT_EQ(reverb.target_predelay(), 11025u);
  reverb.set_predelay(0.25f);
  EXPECT_EQ(reverb.target_predelay(), 11025u);
  EXPECT_LE(reverb.target_predelay(), reverb.predelay_cells() - 4);
  reverb.set_predelay(NAN);
  EXPECT_EQ(reverb.target_predelay(), 11025u) << "ignored";
  reverb.set_predelay(INFINITY);
  EXPECT_EQ(reverb.target_predelay(), 11025u) << "ignored";
  reverb.set_predelay(-1.0f);
  EXPECT_EQ(reverb.target_predelay(), 0u);
}

TEST(Reverb, WidthZeroSumsBothSidesWithALift) {
  Reverb wide(kReverbRate);
  Reverb narrow(kReverbRate);
  Noise noise(0x5eed);
  bool sides_differ = false;
  for (int n = 0; n < 8000; ++n) {
    const float l = noise.next();
    const float r = noise.next();
    const StereoFrame w = wide.process({ReverbType::Hall, 0.5f, 0.3f, 1.0f}, l, r);
    const StereoFrame m = narrow.process({ReverbType::Hall, 0.5f, 0.3f, 0.0f}, l, r);
    ASSERT_EQ(m.left, m.right) << "sample " << n;
    // Width 0 gives both sides the average of the wide pair times 1.2: sides of 0.1 and 0.3 become
    // 0.24.
    ASSERT_NEAR(m.left, 1.2f * 0.5f * (w.left + w.right), 1e-6f) << "sample " << n;
    // Guards the test itself: if the wide output were already mono, the comparison above would say
    // little about width.
    sides_differ = sides_differ || w.left != w.right;
  }
  EXPECT_TRUE(sides_differ);
}

TEST(Reverb, ChainFrameIsTheWetPathMixedWithTheDryInput) {
  Reverb wet_only(kReverbRate);
  Reverb framed(kReverbRate);
  FxSettings settings;
  settings.reverb_type = ReverbType::Plate;
  settings.reverb_size = 0.7f;
  settings.reverb_damp = 0.4f;
  settings.reverb_width = 0.8f;
  settings.reverb_mix = 0.35f;
  Noise noise(77);
  for (int n = 0; n < 5000; ++n) {
    const float l = noise.next();
    const float r = noise.next();
    const StereoFrame wet = wet_only.process({ReverbType::Plate, 0.7f, 0.4f, 0.8f}, l, r);
    const StereoFrame out = framed.process_frame(settings, l, r);
    // The expected value repeats the form dry + mix * (wet - dry), as another arrangement of the
    // same mix could round differently. A dry 0.2 and wet 0.6 give 0.2 + 0.35 * 0.4 = 0.34.
    ASSERT_EQ(out.left, l + 0.35f * (wet.left - l)) << "sample " << n;
    ASSERT_EQ(out.right, r + 0.35f * (wet.right - r)) << "sample " << n;
  }
}

TEST(Reverb, ResetMatchesAFreshRoomAndLeavesNoTail) {
  const ReverbSettings settings{ReverbType::Room, 0.8f, 0.2f, 1.0f};
  Reverb used(kReverbRate);
  Noise noise(3);
  for (int n = 0; n < 5000; ++n) used.process(settings, noise.next(), noise.next());
  used.process({ReverbType::Plate, 0.8f, 0.2f, 1.0f}, 0.0f, 0.0f);  // wakes the plate too
  used.reset();
  // The new impulse needs 1116 samples to come out of the shortest comb, so anything heard in this
  // first sample would be left over from the noise.
  EXPECT_EQ(first_nonzero(impulse_response(used, settings, 1)), -1);
  EXPECT_TRUE(used.is_active(ReverbType::Room));
  EXPECT_FALSE(used.is_active(ReverbType::Plate));

  // Clears the impulse just fed in, so that both reverbs start the comparison empty.
  used.reset();
  Reverb fresh(kReverbRate);
  const std::vector<StereoFrame> a = impulse_response(used, settings, 4000);
  const std::vector<StereoFrame> b = impulse_response(fresh, settings, 4000);
  for (std::size_t n = 0; n < a.size(); ++n) {
    ASSERT_EQ(a[n].left, b[n].left) << "sample " << n;
    ASSERT_EQ(a[n].right, b[n].right) << "sample " << n;
  }
}

TEST(Reverb, PreviousTypeRingsOutThenSleeps) {
  Reverb reverb(kReverbRate);
  Noise noise(11);
  for (int n = 0; n < 4000; ++n) reverb.process({ReverbType::Room, 0.3f, 0.5f, 1.0f}, noise.next(), noise.next());
  const ReverbSettings plate{ReverbType::Plate, 0.3f, 0.5f, 1.0f};
  // 882 samples are 20 ms, too short for the room's tail to have died away.
  for (int n = 0; n < 882; ++n) reverb.process(plate, 0.0f, 0.0f);
  EXPECT_TRUE(reverb.is_active(ReverbType::Room)) << "its tail still sounds";
  EXPECT_TRUE(reverb.is_active(ReverbType::Plate));
  int samples = 882;
  // The bound of ten seconds ends the loop if the room never sleeps, and the check after it then
  // fails.
  while (reverb.is_active(ReverbType::Room) && samples < 10 * 44100) {
    reverb.process(plate, 0.0f, 0.0f);
    ++samples;
  }
  EXPECT_FALSE(reverb.is_active(ReverbType::Room));
  EXPECT_GT(samples, 882 + 4410) << "sleeps only after 100 ms of silence";
}

TEST(Reverb, SleepingTypeWakesFromSilence) {
  Reverb reverb(kReverbRate);
  Noise noise(19);
  for (int n = 0; n < 4000; ++n) reverb.process({ReverbType::Room, 0.3f, 0.5f, 1.0f}, noise.next(), noise.next());
  // The plate wakes cleared and hears only silence, so everything heard is the room's tail.
  const ReverbSettings plate{ReverbType::Plate, 0.3f, 0.5f, 1.0f};
  while (reverb.is_active(ReverbType::Room)) reverb.process(plate, 0.0f, 0.0f);
  // The cells must still hold sound here. Were they already 0, the silence checked below would not
  // show that waking clears them.
  bool memory_left = false;
  for (float cell : reverb.room().lines.line(0)) memory_left = memory_left || cell != 0.0f;
  ASSERT_TRUE(memory_left) << "a sleeping network keeps its memory";

  // 5000 samples outlast the longest comb of 1640, so a stale cell would come round to a read and
  // be heard.
  for (int n = 0; n < 5000; ++n) {
    const StereoFrame out = reverb.process({ReverbType::Room, 0.3f, 0.5f, 1.0f}, 0.0f, 0.0f);
    ASSERT_EQ(out.left, 0.0f) << "sample " << n;
    ASSERT_EQ(out.right, 0.0f) << "sample " << n;
  }
}

TEST(Reverb, SizeAndDampGlideWithAFiftyMillisecondPole) {
  Reverb reverb(kReverbRate);
  // The first sample puts size at 0 and damp at 1 without a glide, which gives the next loop known
  // starting points.
  reverb.process({ReverbType::Room, 0.0f, 1.0f, 1.0f}, 0.0f, 0.0f);
  // 2205 samples are 50 ms, one time constant: size has covered 1 - 1/e, about 0.632 of its way,
  // and damp has 1/e, about 0.368, left.
  for (int n = 0; n < 2205; ++n) reverb.process({ReverbType::Room, 1.0f, 0.0f, 1.0f}, 0.0f, 0.0f);
  EXPECT_NEAR(reverb.smoothed_size(), 1.0f - std::exp(-1.0f), 1e-3f);
  EXPECT_NEAR(reverb.smoothed_damp(), std::exp(-1.0f), 1e-3f);
}

TEST(Reverb, LoopGainsFollowAGlideOnlyEvery32Samples) {
  Reverb reverb(kReverbRate);
  const auto loop_gain = [&] { return reverb.room().comb_inputs[0].decay; };
  reverb.process({ReverbType::Room, 0.5f, 0.5f, 1.0f}, 0.0f, 0.0f);  // snap; counts as the first sample
  float gain = loop_gain();
  for (int n = 1; n < 200; ++n) {
    reverb.process({ReverbType::Room, 0.5f, 0.5f, 1.0f}, 0.0f, 0.0f);
    ASSERT_EQ(loop_gain(), gain) << "held settings never refresh, sample " << n;
  }
  std::vector<int> refreshes;
  // The count of 32 runs on while settings are held and does not restart when the size changes.
  // Sample 223 is the 224th, 7 * 32, so the change made at 200 waits 23 samples; the last refresh
  // in this range is at 511, which makes ten.
  for (int n = 200; n < 520; ++n) {
    reverb.process({ReverbType::Room, 0.9f, 0.5f, 1.0f}, 0.0f, 0.0f);
    if (loop_gain() != gain) refreshes.push_back(n);
    gain = loop_gain();
  }
  ASSERT_EQ(refreshes.size(), 10u);
  for (std::size_t i = 0; i < refreshes.size(); ++i) EXPECT_EQ(refreshes[i], 223 + 32 * static_cast<int>(i));
}

// The lines point into the reverb's own block, so a copy would share it; a move keeps it.
static_assert(!std::is_copy_constructible_v<Reverb> && std::is_move_assignable_v<Reverb>);

TEST(Reverb, MovedReverbKeepsItsLines) {
  const ReverbSettings settings{ReverbType::Plate, 0.6f, 0.3f, 1.0f};
  Reverb reference(kReverbRate);
  Reverb source(kReverbRate);
  // Both reverbs run first so that their lines hold sound at the move; a move that dropped the
  // contents would show in the comparison.
  impulse_response(source, settings, 100);
  impulse_response(reference, settings, 100);
  Reverb moved = std::move(source);
  // Built at 8 kHz so that its lines have other sizes: the assignment has to replace the lengths
  // and gains together with the memory.
  Reverb assigned(8000.0f);
  assigned = std::move(moved);
  Noise noise(23);
  for (int n = 0; n < 6000; ++n) {
    const float x = noise.next();
    const StereoFrame a = assigned.process(settings, x, x);
    const StereoFrame b = reference.process(settings, x, x);
    ASSERT_EQ(a.left, b.left) << "sample " << n;
    ASSERT_EQ(a.right, b.right) << "sample " << n;
  }
}

TEST(Reverb, NonFiniteSettingsAndInputsNeverReachTheOutput) {
  const ReverbSettings cases[] = {
      {ReverbType::Room, NAN, NAN, NAN},
      {ReverbType::Hall, INFINITY, -INFINITY, INFINITY},
      {ReverbType::Plate, -5.0f, 5.0f, -1.0f},
      {static_cast<ReverbType>(9), 1.0f, 0.0f, 2.0f},
  };
  for (const ReverbSettings& settings : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(settings.type) << " size " << settings.size);
    // A new reverb for each case keeps the state of one from hiding or causing a failure in the
    // next.
    Reverb reverb(kReverbRate);
    Noise noise(5);
    for (int n = 0; n < 20000; ++n) {
      // Sample 0 is already NaN, so the reverb meets a bad input before any good one. The first
      // infinity comes at 499, and the right channel gets it with the opposite sign.
      const float x = n % 301 == 0 ? NAN : (n % 499 == 0 ? INFINITY : noise.next());
      const StereoFrame out = reverb.process(settings, x, -x);
      ASSERT_TRUE(std::isfinite(out.left) && std::isfinite(out.right)) << "sample " << n;
    }
  }
}

}  // namespace
}  // namespace drevolt
