// The plug-in driven as careless hosts drive it, under CLAP and VST3, both as the built files
// (what a host sees: the output) and as the adapters in this process (where the held keys show).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/host/abuse_instance.h"
#include "tests/host/abuse_render.h"

namespace plugin_host::abuse {
namespace {

constexpr double kRate = 48000.0;

struct Origin {
  Standard standard;
  bool in_process;
};

// gtest needs these suffixes unique and made of letters, digits or underscores; the standard and
// the origin together tell the four cases apart.
std::string origin_name(const ::testing::TestParamInfo<Origin>& info) {
  return std::string(standard_name(info.param.standard)) + (info.param.in_process ? "InProcess" : "Built");
}

// The seed of the random orders: VORNIKEL_ABUSE_SEED repeats a run, otherwise a fresh one, printed.
uint32_t abuse_seed() {
  const char* text = std::getenv("VORNIKEL_ABUSE_SEED");
  // Text that does not start with a number parses as 0, which still serves as a repeatable seed.
  const uint32_t seed = text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : std::random_device{}();
  std::printf("abuse seed %u (repeat with VORNIKEL_ABUSE_SEED=%u)\n", seed, seed);
  return seed;
}

// Runs each test once per Origin, on an instance opened for that test alone. SetUp leaves it
// inactive, so a test chooses its own rate and moment of activation.
class HostAbuseTest : public ::testing::TestWithParam<Origin> {
 protected:
  void SetUp() override {
    instance_ = GetParam().in_process ? open_in_process(GetParam().standard) : open_built(GetParam().standard);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // instance or without render_.
    ASSERT_NE(instance_, nullptr);
    render_ = std::make_unique<AbuseRender>(*instance_);
  }
  // Active at `rate`, every effect off.
  void activate_dry(double rate = kRate) {
    ASSERT_TRUE(instance_->activate(rate, kMaxFrames)) << rate << " Hz";
    const std::vector<ValueEvent> off = render_->effects(false);
    ASSERT_TRUE(render_->block(64, {}, off));
  }
  // The closing check of most tests: note-offs for keys 0 to 127 go out in one block, whatever was
  // played before, and then no key may still be down. The instance must be active, at the `rate`
  // given.
  void release_every_key(double rate = kRate) {
    const std::vector<NoteEvent> offs = AbuseRender::keys(0, 127, false);
    ASSERT_TRUE(render_->block(64, offs));
    render_->expect_every_key_up(rate);
  }

  // render_ is built on *instance_, so it is declared after it and destroyed before it.
  std::unique_ptr<AbuseInstance> instance_;
  std::unique_ptr<AbuseRender> render_;
};

TEST_P(HostAbuseTest, ProcessIsRefusedBeforeActivationAndAfterDeactivation) {
  std::vector<float> left(256), right(256);
  float* const channels[2] = {left.data(), right.data()};
  const std::vector<NoteEvent> chord = AbuseRender::keys(48, 60, true);
  // Calls the instance directly, because here a refusal is the expected result.
  EXPECT_FALSE(instance_->process(256, {.notes = chord}, channels)) << "before activation";
  ASSERT_TRUE(instance_->activate(kRate, 256));
  EXPECT_TRUE(render_->block(256));
  instance_->deactivate();
  EXPECT_FALSE(instance_->process(256, {.notes = chord}, channels)) << "after deactivation";
  // A second activation after the refused call shows that the instance can still be started and
  // played.
  activate_dry();
  release_every_key();
}

TEST_P(HostAbuseTest, BlockSizesZeroOneOddAndLargestInRandomOrderWithNotesAcrossThem) {
  std::mt19937 random(abuse_seed());
  // Sizes 0 and 1 are listed twice, so some orders put two such blocks in a row. Four rounds of 13
  // sizes make 52 blocks.
  std::vector<uint32_t> sizes{0, 0, 1, 1, 3, 7, 31, 64, 127, 333, 1001, 4097, kMaxFrames};
  activate_dry();
  for (int round = 0; round < 4; ++round) {
    std::shuffle(sizes.begin(), sizes.end(), random);
    for (const uint32_t frames : sizes) {
      SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(frames) + " frames");
      std::vector<NoteEvent> notes;
      for (int n = 0; n < 6; ++n) {
        // An empty block has no sample to aim at, and a modulo by zero is undefined, so its notes
        // get time 0. Keys fall in 36 to 96 and about two in three events are note-ons, so
        // repeated note-ons and note-offs for keys that are up both occur.
        notes.push_back({frames > 0 ? static_cast<uint32_t>(random() % frames) : 0,
                         static_cast<uint8_t>(36 + random() % 61), random() % 3 != 0});
      }
      // The times were drawn in no order; the block gets its notes sorted by time.
      std::sort(notes.begin(), notes.end(), [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
      ASSERT_TRUE(render_->block(frames, notes));
    }
  }
  release_every_key();
}

TEST_P(HostAbuseTest, ActivationAtEveryRateAndReactivationAtAnotherWithNotesHeld) {
  const double rates[] = {8000, 22050, 44100, 96000, 192000};
  for (size_t i = 0; i < std::size(rates); ++i) {
    SCOPED_TRACE(std::to_string(rates[i]) + " Hz");
    activate_dry(rates[i]);
    const std::vector<NoteEvent> chord = AbuseRender::keys(36, 96, true, 17);
    ASSERT_TRUE(render_->block(1000, chord));
    ASSERT_TRUE(render_->run(0.1, rates[i]));
    instance_->deactivate();  // with the chord held
    // Two places further on, wrapping round: 8000 is followed by 44100, and 96000 by 8000. The new
    // rate thus always differs from the old one, and each rate comes second once.
    const double next = rates[(i + 2) % std::size(rates)];
    SCOPED_TRACE("re-activated at " + std::to_string(next) + " Hz");
    activate_dry(next);
    render_->expect_every_key_up(next);  // re-activation lets every key go
    // The chord is struck anew, so that the release below has held keys to let go.
    ASSERT_TRUE(render_->block(512, chord));
    release_every_key(next);
    instance_->deactivate();
  }
}

TEST_P(HostAbuseTest, EveryParameterSweptToItsExtremesOnAFullChordWithEveryEffectOn) {
  ASSERT_TRUE(instance_->activate(kRate, kMaxFrames));
  const std::vector<ValueEvent> on = render_->effects(true);
  const std::vector<NoteEvent> chord = AbuseRender::keys(36, 96, true);
  ASSERT_TRUE(render_->block(256, chord, on));
  const size_t count = instance_->parameter_ids().size();
  std::vector<double> start(count);
  // Read after the effects were switched on, so returning a parameter to its start value keeps
  // them on during the sweep.
  for (size_t i = 0; i < count; ++i) start[i] = instance_->fraction(i);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE("parameter " + std::to_string(i));
    // Ending on the start value means that one parameter at a time is away from its place.
    for (const double fraction : {0.0, 1.0, start[i]}) {
      const ValueEvent value{0, i, fraction};
      ASSERT_TRUE(render_->block(256, {}, {&value, 1})) << "at " << fraction;
    }
  }
  // The sweep above moves parameters singly; this sets them all to the same extreme in one block,
  // with the chord struck again, and lets it sound for half a second.
  for (const double fraction : {0.0, 1.0}) {
    SCOPED_TRACE(fraction == 0.0 ? "every parameter at its minimum" : "every parameter at its maximum");
    std::vector<ValueEvent> all;
    for (size_t i = 0; i < count; ++i) all.push_back({0, i, fraction});
    ASSERT_TRUE(render_->block(256, chord, all));
    ASSERT_TRUE(render_->run(0.5, kRate));
  }
  // The start values go back first and the effects go off in a later block, so the key check runs
  // dry as in the other tests.
  std::vector<ValueEvent> back;
  for (size_t i = 0; i < count; ++i) back.push_back({0, i, start[i]});
  ASSERT_TRUE(render_->block(256, chord, back));
  const std::vector<ValueEvent> off = render_->effects(false);
  ASSERT_TRUE(render_->block(256, {}, off));
  release_every_key();
}

TEST_P(HostAbuseTest, StateSavedAndRestoredWhileNotesAreHeld) {
  activate_dry();
  const std::vector<NoteEvent> chord = AbuseRender::keys(48, 72, true);
  ASSERT_TRUE(render_->block(512, chord));
  const std::vector<uint8_t> quiet = instance_->save();
  const size_t gain = instance_->index_of("gain");
  // Timed at sample 100, so the gain changes inside a block while the chord sounds.
  const ValueEvent loud{100, gain, 1.0};
  ASSERT_TRUE(render_->block(512, {}, {&loud, 1}));
  const std::vector<uint8_t> loud_state = instance_->save();
  // If the two states were equal, the loads below could not show that anything was restored.
  EXPECT_NE(loud_state, quiet);
  // The gain is loud when the loop starts, so each of the three loads really changes it: to quiet,
  // to loud and to quiet again.
  for (const std::vector<uint8_t>* state : {&quiet, &loud_state, &quiet}) {
    ASSERT_TRUE(instance_->load(*state));
    ASSERT_TRUE(render_->run(0.05, kRate, 333));
    EXPECT_EQ(instance_->save(), *state) << "the loaded values stay while the chord plays";
  }
  release_every_key();
}

TEST_P(HostAbuseTest, DestroyedWithNotesHeld) {
  const std::vector<NoteEvent> chord = AbuseRender::keys(36, 96, true);
  for (const bool politely : {true, false}) {
    SCOPED_TRACE(politely ? "as the host ends a session" : "still active");
    // Each pass opens its own instance instead of using the fixture's, because it has to be
    // destroyed inside the loop. There is no check after that; the test passes if the process
    // survives it.
    std::unique_ptr<AbuseInstance> instance =
        GetParam().in_process ? open_in_process(GetParam().standard) : open_built(GetParam().standard);
    ASSERT_NE(instance, nullptr);
    AbuseRender render(*instance);
    ASSERT_TRUE(instance->activate(kRate, kMaxFrames));
    ASSERT_TRUE(render.block(512, chord, render.effects(true)));
    ASSERT_TRUE(render.run(0.05, kRate));
    // The other pass leaves everything to the destructor at the end of the scope, with the chord
    // still held.
    if (!politely) instance->destroy_abruptly();
  }
}

INSTANTIATE_TEST_SUITE_P(BothStandards, HostAbuseTest,
                         ::testing::Values(Origin{Standard::Clap, false}, Origin{Standard::Vst3, false},
                                           Origin{Standard::Clap, true}, Origin{Standard::Vst3, true}),
                         origin_name);

}  // namespace
}  // namespace plugin_host::abuse
