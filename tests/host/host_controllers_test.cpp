// Controllers 11 (expression) and 1 (mod wheel) as hosts send them: under CLAP as MIDI, under VST3
// through the parameters that IMidiMapping names. The expression is measured on the built plug-in's
// output; the wheel in the source meters, which only the product in this process shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "tests/host/abuse_instance.h"
#include "tests/support/signal_measure.h"

namespace plugin_host::abuse {
namespace {

constexpr double kRate = 48000.0;
constexpr uint32_t kBlock = 256;
constexpr uint8_t kModWheel = 1;
constexpr uint8_t kExpression = 11;
constexpr double kMidiDataMax = 127.0;

std::string standard_param_name(const ::testing::TestParamInfo<Standard>& info) {
  return standard_name(info.param);
}

// What one render sends; event times count from its start.
struct Score {
  std::vector<NoteEvent> notes = {};
  std::vector<ValueEvent> values = {};
  std::vector<ControllerEvent> controllers = {};
};

// The events in [start, start + length), timed from `start`; `next` is the first not yet taken.
template <typename Event>
std::vector<Event> take_block(const std::vector<Event>& events, size_t& next, uint32_t start, uint32_t length) {
  std::vector<Event> block;
  for (; next < events.size() && events[next].time < start + length; ++next) {
    block.push_back(events[next]);
    block.back().time -= start;
  }
  return block;
}

// The left channel of `frames` samples, in blocks of kBlock.
std::vector<float> render_left(AbuseInstance& instance, const Score& score, uint32_t frames) {
  std::vector<float> left(frames);
  std::vector<float> right(kBlock);
  size_t next_note = 0, next_value = 0, next_controller = 0;
  for (uint32_t start = 0; start < frames; start += kBlock) {
    const uint32_t length = std::min(kBlock, frames - start);
    const std::vector<NoteEvent> notes = take_block(score.notes, next_note, start, length);
    const std::vector<ValueEvent> values = take_block(score.values, next_value, start, length);
    const std::vector<ControllerEvent> controllers = take_block(score.controllers, next_controller, start, length);
    float* const channels[2] = {left.data() + start, right.data()};
    if (!instance.process(length, {.notes = notes, .values = values, .controllers = controllers}, channels)) {
      ADD_FAILURE() << "the block at sample " << start << " was refused";
      break;
    }
  }
  return left;
}

// A fresh instance of the built plug-in, activated, rendering `score` with Init's one effect, the
// reverb, switched off at the first sample.
std::vector<float> render_built(Standard standard, Score score, uint32_t frames) {
  std::unique_ptr<AbuseInstance> instance = open_built(standard);
  if (instance == nullptr || !instance->activate(kRate, kBlock)) {
    ADD_FAILURE() << "the built plug-in did not start";
    return std::vector<float>(frames);
  }
  score.values.insert(score.values.begin(), ValueEvent{.time = 0, .index = instance->index_of("fx_reverb_on")});
  return render_left(*instance, score, frames);
}

double level_db(std::span<const float> signal) { return 20.0 * std::log10(test_support::rms(signal)); }

class HostExpressionTest : public ::testing::TestWithParam<Standard> {};

// A chord on the built plug-in, once as it is and once with controller 11 moved while the chord
// holds. Both renders carry the same organ signal, so their sample ratio is the expression gain.
TEST_P(HostExpressionTest, ControllerElevenLowersTheOutputWithAFiveMsGlide) {
  constexpr uint32_t kPedalAt = 9600 + 37;  // 200 ms in, inside a block
  constexpr uint32_t kFrames = 19200;
  constexpr uint32_t kSteady = 4800;  // the last 100 ms, and the 100 ms before the pedal moves
  const double steps_per_time_constant = 0.005 * kRate;
  struct Case {
    uint8_t midi_value;
    const char* name;
  };
  // 64 is the 7-bit value nearest the half-way position (64 / 127 = 0.504).
  for (const Case& c : {Case{64, "half way"}, Case{0, "closed"}}) {
    SCOPED_TRACE(c.name);
    const double x = c.midi_value / kMidiDataMax;
    const double target = std::pow(10.0, (1.0 - x) * -40.0 / 20.0);
    const Score chord{.notes = {{.time = 0, .key = 57}, {.time = 0, .key = 64}, {.time = 0, .key = 69}}};
    Score chord_and_pedal = chord;
    chord_and_pedal.controllers.push_back({.time = kPedalAt, .number = kExpression, .value = c.midi_value});
    const std::vector<float> open_render = render_built(GetParam(), chord, kFrames);
    const std::vector<float> pedal_render = render_built(GetParam(), chord_and_pedal, kFrames);
    const std::span<const float> open = open_render;
    const std::span<const float> pedal = pedal_render;
    ASSERT_EQ(test_support::count_non_finite(pedal), 0u);
    EXPECT_TRUE(std::equal(open.begin(), open.begin() + kPedalAt, pedal.begin())) << "nothing acts before the event";

    const double drop_db = level_db(pedal.last(kSteady)) - level_db(open.last(kSteady));
    const double drop_in_one_render =
        level_db(pedal.last(kSteady)) - level_db(pedal.subspan(kPedalAt - kSteady, kSteady));
    EXPECT_NEAR(drop_db, -40.0 * (1.0 - x), 0.01);
    EXPECT_NEAR(drop_in_one_render, -40.0 * (1.0 - x), 0.1);

    // Sample by sample, the gain is the one-pole glide from 1 to the target; the event acts on
    // the sample it is timed at.
    double worst = 0.0;
    for (uint32_t k = 0; k < 10 * steps_per_time_constant; ++k) {
      const float reference = open[kPedalAt + k];
      if (std::abs(reference) < 1e-3f) continue;
      const double expected = target + (1.0 - target) * std::exp(-(k + 1.0) / steps_per_time_constant);
      worst = std::max(worst, std::abs(pedal[kPedalAt + k] / reference - expected));
    }
    EXPECT_LT(worst, 1e-4) << "largest distance from the one-pole glide";

    // After 5 ms (the 240th sample rendered with the new value) the gain has gone 63 % of the way.
    const auto five_ms = static_cast<uint32_t>(steps_per_time_constant);
    double ratio_sum = 0.0;
    int ratio_count = 0;
    for (uint32_t i = kPedalAt + five_ms - 1 - 12; i <= kPedalAt + five_ms - 1 + 12; ++i) {
      if (std::abs(open[i]) < 1e-3f) continue;
      ratio_sum += pedal[i] / open[i];
      ++ratio_count;
    }
    ASSERT_GT(ratio_count, 0);
    const double moved = (1.0 - ratio_sum / ratio_count) / (1.0 - target);
    EXPECT_NEAR(moved, 1.0 - std::exp(-1.0), 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(BothStandards, HostExpressionTest, ::testing::Values(Standard::Clap, Standard::Vst3),
                         standard_param_name);

class HostModWheelMeterTest : public ::testing::TestWithParam<Standard> {};

// The source meters are what the editor shows; no host sees them, so the adapters run in this process.
TEST_P(HostModWheelMeterTest, TheWheelShowsInSourceCellSixAfterEveryBlock) {
  constexpr size_t kWheelCell = 6;
  std::unique_ptr<AbuseInstance> instance = open_in_process(GetParam());
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(instance->product(), nullptr);
  ASSERT_TRUE(instance->activate(kRate, kBlock));
  const vornikel::MeterArray& sources = *instance->product()->mod_source_meters();
  EXPECT_EQ(sources.get(kWheelCell), 0.0f);

  struct Step {
    const char* name;
    std::vector<ControllerEvent> controllers;
    uint8_t shown;  // the 7-bit value the cell shows after the block
  };
  const Step steps[] = {
      {"the wheel to 64 inside the block", {{10, kModWheel, 64}}, 64},
      {"two moves: the later one shows", {{5, kModWheel, 127}, {200, kModWheel, 32}}, 32},
      {"a move at the block's last sample", {{kBlock - 1, kModWheel, 100}}, 100},
      {"a block without a move keeps it", {}, 100},
      {"the wheel back to 0 at the first sample", {{0, kModWheel, 0}}, 0},
  };
  std::vector<float> left(kBlock), right(kBlock);
  float* const channels[2] = {left.data(), right.data()};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(instance->process(kBlock, {.controllers = step.controllers}, channels));
    EXPECT_FLOAT_EQ(sources.get(kWheelCell), static_cast<float>(step.shown / kMidiDataMax));
    for (size_t cell = 0; cell < vornikel::VornikelPlugin::kModSourceCount; ++cell) {
      if (cell == kWheelCell) continue;
      EXPECT_EQ(sources.get(cell), 0.0f) << "cell " << cell;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStandards, HostModWheelMeterTest, ::testing::Values(Standard::Clap, Standard::Vst3),
                         standard_param_name);

}  // namespace
}  // namespace plugin_host::abuse
