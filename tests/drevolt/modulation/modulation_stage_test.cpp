/*
 * Drives a ModulationStage sample by sample with effect parameters, a route matrix, controllers
 * and a tempo, and checks the effect settings and the input level it returns. Controllers become
 * source values, routes sum these into target values, and the targets then shift the smoothed or
 * tempo-synced parameters. Parameter glides advance as the stage processes, so tests change a
 * parameter first and then run long enough for it to arrive. The last test compares what the stage
 * keeps between samples with a twin forced to read everything again.
 */
#include "drevolt/modulation/modulation_stage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"
#include "tests/drevolt/params/fx/fx_settings_bits.h"

namespace drevolt {
namespace {

using testing::expect_same_bits;
using testing::kPluginFxOrder;

constexpr float kStageRate = 44100.0f;
constexpr float kTempo = 120.0f;

// Leaves via, flip and bypass as they were, so a slot that is used again must have those reset
// separately.
void set_route(ModSlot& slot, ModSource source, ModTarget target, float amount) {
  slot.src.set_plain(static_cast<float>(source));
  slot.dst.set_plain(static_cast<float>(target));
  slot.amt.set_plain(amount);
}

// What the stage gives for one sample.
struct StageSample {
  // The settings are a copy, so a result stays as it was when the stage runs on.
  float chain_input = 0.0f;
  FxSettings settings;
};

class ModulationStageTest : public ::testing::Test {
 protected:
  // Runs `samples` samples of a constant organ signal; returns the last one.
  StageSample run(uint32_t samples, float organ = 1.0f) {
    float chain_input = 0.0f;
    // The controllers and parameters are the fixture's members, so a test changes them between
    // calls and the next run picks them up while the glides continue.
    for (uint32_t i = 0; i < samples; ++i) chain_input = stage.process(organ, fx, matrix, controllers, kTempo);
    return {chain_input, stage.settings()};
  }
  // The samples until the rotary speed first differs from `from`; `limit` when it never does.
  uint32_t samples_until_speed_leaves(RotarySpeed from, uint32_t limit) {
    // Counting starts at 1, so the result includes the sample on which the change shows.
    for (uint32_t i = 1; i <= limit; ++i) {
      if (run(1).settings.rotary_speed != from) return i;
    }
    return limit;
  }

  FxParams fx{init_effect_settings(), kPluginFxOrder};
  ModMatrixParams matrix;
  ModControllers controllers;
  ModulationStage stage{kStageRate};
};

TEST_F(ModulationStageTest, EachSmootherStepsOncePerSample) {
  run(1);
  const float from = fx.filter.mix.smoothed_value();
  // The 20 ms glide is 882 samples long and linear: halfway after 441, exactly there after 882.
  fx.filter.mix.set_plain(from + 0.5f);
  fx.rotary.dist.set_plain(fx.rotary.dist.value() + 0.4f);
  const float dist_from = fx.rotary.dist.smoothed_value();
  // 20 ms and 200 ms glides; stepped twice per sample they would arrive in half the time.
  EXPECT_NEAR(run(441).settings.fxfilter_mix, from + 0.25f, 1e-4f);
  EXPECT_EQ(run(441).settings.fxfilter_mix, from + 0.5f);
  // This brings the total to 4410 samples, 100 ms, which is half of the distance glide: 0.2 of the
  // 0.4.
  EXPECT_NEAR(run(4410 - 882).settings.rotary_distance, dist_from + 0.2f, 1e-3f);
}

TEST_F(ModulationStageTest, SourcesCarryOnlyTheWheelAndThePedals) {
  controllers.mod_wheel = 0.3f;
  controllers.pedal_down = true;
  // 100 ms are twenty time constants of the pedal level, long enough for it to arrive at 1.
  run(4410);
  const ModSourceValues& sources = stage.source_values();
  for (size_t s = 0; s < kModSourceCount; ++s) {
    SCOPED_TRACE("source " + std::to_string(s));
    // Source 6 is the mod wheel and source 11 the held pedal. The latch is not set, so its source
    // stays at 0 like the rest.
    const float expected = s == 6 ? 0.3f : s == 11 ? 1.0f : 0.0f;
    EXPECT_NEAR(sources[s], expected, 1e-6f);
  }
}

TEST_F(ModulationStageTest, DefaultRoutesLatchSwitchesTheRotaryAboutThreeAndAHalfMsLater) {
  fx.rotary.speed.set_plain(static_cast<float>(RotarySpeed::Slow));
  run(10);
  controllers.pedal_latch = true;
  // The 5 ms latch level passes 0.5 after 5 ms × ln 2.
  const float expected = 0.005f * std::log(2.0f) * kStageRate;
  EXPECT_NEAR(samples_until_speed_leaves(RotarySpeed::Slow, 1000), expected, 2.0f);
  EXPECT_EQ(run(1).settings.rotary_speed, RotarySpeed::Fast);
  const ModTargetValues& targets = stage.target_values();
  for (size_t t = 0; t < kModTargetCount; ++t) {
    SCOPED_TRACE("target " + std::to_string(t));
    // Target 1 is the rotary speed. The default route has amount 1, so the target equals the latch
    // level in source 12 bit for bit, and the remaining targets stay untouched.
    EXPECT_EQ(targets[t], t == 1 ? stage.source_values()[12] : 0.0f);
  }
  // The level must be fully up before the release; a fall from 1 then crosses 0.5 after the same
  // 153 samples as the rise.
  run(4410);
  controllers.pedal_latch = false;
  EXPECT_NEAR(samples_until_speed_leaves(RotarySpeed::Fast, 1000), expected, 2.0f);
  EXPECT_EQ(run(1).settings.rotary_speed, RotarySpeed::Slow);
}

TEST_F(ModulationStageTest, DefaultRoutesLeaveAStoppedRotaryStopped) {
  fx.rotary.speed.set_plain(static_cast<float>(RotarySpeed::Stop));
  controllers.pedal_latch = true;
  controllers.mod_wheel = 1.0f;
  // Routes swap slow and fast; a stopped rotary has nothing to swap, even with the latch and the
  // wheel both at full.
  EXPECT_EQ(samples_until_speed_leaves(RotarySpeed::Stop, 4410), 4410u);
}

TEST_F(ModulationStageTest, SwitchTargetsCountRoutesAtOrAboveOneHalf) {
  const struct {
    const char* name;
    ModTarget target;
    float wheel_amount;  // route 2, from the mod wheel at 1
    bool latch;          // route 1, latch to Rotary Speed with amount 1
    RotarySpeed speed;
    bool brake;
  } cases[] = {
      {"one route at 0.4", ModTarget::FxRotarySpeed, 0.4f, false, RotarySpeed::Slow, false},
      {"one route at 0.6", ModTarget::FxRotarySpeed, 0.6f, false, RotarySpeed::Fast, false},
      {"two routes at or above 0.5", ModTarget::FxRotarySpeed, 0.5f, true, RotarySpeed::Slow, false},
      {"brake at 0.4", ModTarget::FxRotaryBrake, 0.4f, false, RotarySpeed::Slow, false},
      {"brake at 1", ModTarget::FxRotaryBrake, 1.0f, false, RotarySpeed::Slow, true},
      {"negative amount", ModTarget::FxRotaryBrake, -1.0f, false, RotarySpeed::Slow, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New parameters, routes and stage for each case, so no level or glide carries over from the
    // one before.
    FxParams params(init_effect_settings(), kPluginFxOrder);
    ModMatrixParams routes;
    ModulationStage fresh(kStageRate);
    params.rotary.speed.set_plain(static_cast<float>(RotarySpeed::Slow));
    params.rotary.brake.set_plain(0.0f);
    set_route(routes.slots[1], ModSource::ModWheel, c.target, c.wheel_amount);
    const ModControllers held{.mod_wheel = 1.0f, .pedal_latch = c.latch};
    for (int i = 0; i < 4410; ++i) fresh.process(1.0f, params, routes, held, kTempo);
    EXPECT_EQ(fresh.settings().rotary_speed, c.speed);
    EXPECT_EQ(fresh.settings().rotary_brake, c.brake);
    // The target value itself is still the plain sum, 1.5 in the case with two routes, although
    // the switch goes by the count.
    EXPECT_FLOAT_EQ(fresh.target_values()[static_cast<size_t>(c.target)], c.wheel_amount + (c.latch ? 1.0f : 0.0f));
  }
}

TEST_F(ModulationStageTest, WheelMovesTheCutoffInItsNormalizedRange) {
  set_route(matrix.slots[1], ModSource::ModWheel, ModTarget::FxFilterCutoff, 0.5f);
  fx.filter.cutoff.set_normalized(0.5f);
  controllers.mod_wheel = 0.25f;
  const float cutoff = run(4410).settings.fxfilter_cutoff;
  EXPECT_FLOAT_EQ(stage.target_values()[3], 0.125f);
  // Modulation is added in the normalized range, so the cutoff is mapped back before comparing:
  // 0.5 plus 0.25 * 0.5 gives 0.625.
  EXPECT_NEAR(fx.filter.cutoff.range().normalize(cutoff), 0.625f, 1e-5f);

  controllers.mod_wheel = 1.0f;
  // The base is already at the top, so adding 0.5 would pass the range; the result has to stop at
  // its maximum.
  fx.filter.cutoff.set_normalized(1.0f);
  EXPECT_FLOAT_EQ(run(4410).settings.fxfilter_cutoff, fx.filter.cutoff.range().max());
}

TEST_F(ModulationStageTest, ARouteThatActsOnNothingLeavesItsFieldExactlySmoothed) {
  const struct {
    const char* name;
    float amount;
    bool bypass;
  } cases[] = {{"amount 0", 0.0f, false}, {"bypassed", 1.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_route(matrix.slots[1], ModSource::ModWheel, ModTarget::FxChorusDepth, c.amount);
    matrix.slots[1].byp.set_plain(c.bypass ? 1.0f : 0.0f);
    controllers.mod_wheel = 1.0f;
    fx.chorus.depth.set_normalized(0.3f);
    const StageSample out = run(4410);
    // Exact equality is intended: adding 0 by way of the normalized range and back could already
    // change the last bits.
    EXPECT_EQ(out.settings.chorus_depth, fx.chorus.depth.smoothed_value());
    EXPECT_EQ(stage.target_values()[10], 0.0f);
  }
}

TEST_F(ModulationStageTest, TempoSyncReplacesRatesAndTimeAndIsTheBaseOfModulation) {
  fx.chorus.sync.set_plain(static_cast<float>(SyncDivision::Div1_4));
  fx.flanger.sync.set_plain(static_cast<float>(SyncDivision::Div1_2));
  fx.delay.sync.set_plain(static_cast<float>(SyncDivision::Div1_8D));
  set_route(matrix.slots[1], ModSource::ModWheel, ModTarget::FxFlangerRate, 0.5f);
  controllers.mod_wheel = 0.0f;
  const StageSample synced = run(4410);
  // At 120 BPM a beat lasts 0.5 s, so a quarter note gives 2 Hz, a half note 1 Hz and a dotted
  // eighth 0.375 s. The flanger's route adds nothing yet because the wheel is at 0.
  EXPECT_FLOAT_EQ(synced.settings.chorus_rate, 2.0f);
  EXPECT_FLOAT_EQ(synced.settings.flanger_rate, 1.0f);
  EXPECT_FLOAT_EQ(synced.settings.delay_time, 0.375f);

  controllers.mod_wheel = 0.5f;
  // One sample is enough because the wheel acts at once. Its 0.5 times the amount 0.5 adds 0.25 to
  // the normalized place of the synced 1 Hz, not to that of the rate parameter.
  const StageSample modulated = run(1);
  const framework::ValueRange& range = fx.flanger.rate.range();
  EXPECT_NEAR(range.normalize(modulated.settings.flanger_rate), range.normalize(1.0f) + 0.25f, 1e-5f);
}

TEST_F(ModulationStageTest, ExpressionGainFollowsControllerElevenWithAFiveMsTimeConstant) {
  controllers.expression = 0.5f;
  // Half expression is a gain of 0.1, so an organ signal of 0.8 comes out at 0.08.
  EXPECT_NEAR(run(44100, 0.8f).chain_input, 0.08f, 1e-6f);  // -20 dB
  controllers.expression = 1.0f;
  run(44100);
  controllers.expression = 0.0f;
  const uint32_t five_ms = static_cast<uint32_t>(std::lround(0.005f * kStageRate));
  // The share of the way from gain 1 down to 0.01, the -40 dB of a closed pedal. After one time
  // constant it should be about 0.632.
  const float moved = (1.0f - run(five_ms).chain_input) / (1.0f - 0.01f);
  EXPECT_NEAR(moved, 1.0f - std::exp(-1.0f), 0.003f);
  controllers.expression = std::numeric_limits<float>::quiet_NaN();
  // A controller value of NaN counts as fully open, so the gain climbs back to 1.
  EXPECT_NEAR(run(44100).chain_input, 1.0f, 1e-5f);
}

// The wheel held, stepped, ramped every sample, NaN and -0; the pedals down and latched for
// stretches long enough to settle (a level snaps about 2500 samples after its flag moved), the
// latch once for two samples; the expression pedal moved once.
ModControllers controllers_at(uint32_t sample) {
  // The end is exclusive, so 11000 to 11002 latches for exactly two samples and the level turns
  // back almost as soon as it has begun to rise.
  const auto within = [sample](uint32_t from, uint32_t to) { return sample >= from && sample < to; };
  float wheel = 0.6f;
  if (sample < 200) wheel = 0.0f;
  else if (sample < 260) wheel = 0.25f;
  else if (sample < 460) wheel = 0.25f + 0.003f * static_cast<float>(sample - 260);
  else if (sample < 1000) wheel = 0.85f;
  else if (sample < 1010) wheel = std::numeric_limits<float>::quiet_NaN();
  else if (sample < 1400) wheel = 1.0f;
  else if (sample < 1500) wheel = -0.0f;
  return {.expression = sample < 1600 ? 1.0f : 0.5f,
          .mod_wheel = wheel,
          .pedal_down = within(3000, 6000),
          .pedal_latch = within(6000, 9000) || within(11000, 11002)};
}

// A held tempo, a step, a stretch of NaN and a ramp on every sample test whether synced values are
// worked out again exactly when they need to be.
float host_tempo_at(uint32_t sample) {
  if (sample < 2000) return kTempo;
  if (sample < 2200) return 90.0f;
  if (sample < 2300) return std::numeric_limits<float>::quiet_NaN();
  if (sample < 2500) return 90.0f + 0.5f * static_cast<float>(sample - 2300);
  if (sample < 14900) return 140.0f;
  return 100.0f;  // with everything else at rest
}

// Both routes read from `matrix` and evaluated on `sources`, as on a sample with nothing kept.
ModTargetValues targets_afresh(ModMatrixParams& matrix, const ModSourceValues& sources) {
  ModTargetValues targets{};
  for (ModSlot& slot : matrix.slots) {
    const ModRoute route = read_route(slot);
    // Several routes may share a target, so values are added. A route aimed at nothing has no
    // value and is never used as an index.
    if (const std::optional<float> value = route_value(route, sources)) targets[route.target] += *value;
  }
  return targets;
}

using StageChange = std::function<void(FxParams&, ModMatrixParams&)>;

// Everything the stage keeps between samples, against a twin whose change counts move before
// every sample, so that it reads the effect set and the routes in full and works out the synced
// values each time; the target values against routes read and evaluated afresh.
TEST(ModulationStageCacheTest, GivesTheBitsOfAStageThatRereadsEverySample) {
  // Routes gaining a second source, flipped, bypassed and back, amounts gliding, modulated and 0,
  // sources and targets switched (a switch target, synced rates, a zero-signal source), a synced
  // division and a modulated field's base moving, with the sources and tempo above; most of them
  // while every source is at rest, and last a glide with everything else at rest.
  const std::multimap<uint32_t, StageChange> changes = {
      {0, [](FxParams& fx, ModMatrixParams& m) {
         set_route(m.slots[1], ModSource::ModWheel, ModTarget::FxFilterCutoff, 0.5f);
         fx.chorus.sync.set_plain(static_cast<float>(SyncDivision::Div1_4));
       }},
      {300, [](FxParams&, ModMatrixParams& m) { m.slots[1].via.set_plain(static_cast<float>(ModVia::Pedal)); }},
      {600, [](FxParams&, ModMatrixParams& m) { m.slots[1].flip.set_plain(1.0f); }},
      {900, [](FxParams&, ModMatrixParams& m) { m.slots[1].byp.set_plain(1.0f); }},
      {1200, [](FxParams&, ModMatrixParams& m) {
         // Flip and the second source are still set from the earlier changes, so the route returns
         // with both and with a new amount.
         m.slots[1].byp.set_plain(0.0f);
         m.slots[1].amt.set_plain(-0.7f);
       }},
      {1500,
       [](FxParams&, ModMatrixParams& m) { m.slots[0].dst.set_plain(static_cast<float>(ModTarget::FxRotaryBrake)); }},
      {1800, [](FxParams& fx, ModMatrixParams& m) {
         set_route(m.slots[1], ModSource::PedalLatch, ModTarget::FxFlangerRate, -0.7f);
         // Cleared by hand because set_route keeps the pedal chosen at sample 300.
         m.slots[1].via.set_plain(static_cast<float>(ModVia::None));
         fx.flanger.sync.set_plain(static_cast<float>(SyncDivision::Div1_8));
       }},
      {2100, [](FxParams&, ModMatrixParams& m) { m.slots[0].amt.set_modulation(-0.2f); }},
      {2400, [](FxParams& fx, ModMatrixParams&) { fx.filter.cutoff.set_normalized(0.2f); }},
      {2700, [](FxParams&, ModMatrixParams& m) { m.slots[1].amt.set_plain(0.0f); }},
      {2800,
       [](FxParams&, ModMatrixParams& m) {
         set_route(m.slots[1], ModSource::ModWheel, ModTarget::FxChorusRate, 0.3f);
       }},
      {3200, [](FxParams& fx, ModMatrixParams&) { fx.rotary.speed.set_plain(static_cast<float>(RotarySpeed::Fast)); }},
      {3300, [](FxParams& fx, ModMatrixParams& m) {
         // This source carries no signal, so the route is active but adds 0 to a delay time that
         // is synced at the same moment.
         set_route(m.slots[1], ModSource::Env1, ModTarget::FxDelayTime, 0.4f);
         fx.delay.sync.set_plain(static_cast<float>(SyncDivision::Div1_16));
       }},
      {5800,
       [](FxParams&, ModMatrixParams& m) { set_route(m.slots[0], ModSource::Pedal, ModTarget::FxRotarySpeed, 0.8f); }},
      {8800, [](FxParams&, ModMatrixParams& m) { m.slots[0].byp.set_plain(1.0f); }},
      {9500,
       [](FxParams&, ModMatrixParams& m) {
         set_route(m.slots[1], ModSource::PedalLatch, ModTarget::FxEqMidGain, 1.0f);
       }},
      // A glide of the effect set alone, every source, route and the tempo at rest.
      {14000, [](FxParams& fx, ModMatrixParams&) { fx.reverb.size.set_plain(0.9f); }},
  };
  // Each twin owns its parameters and its stage. Glides live in the parameters, so a shared set
  // would be moved on by more than one reader per sample.
  struct Twin {
    FxParams fx{init_effect_settings(), kPluginFxOrder};
    ModMatrixParams matrix;
    ModulationStage stage{kStageRate};
  };
  Twin cached;
  Twin rereading;
  // Its own matrix, so that the reads in targets_afresh do not touch the ones the two stages use.
  // It is read once per sample to keep its gliding amounts in step with theirs.
  Twin read_directly;  // only its matrix
  for (uint32_t sample = 0; sample < 15000; ++sample) {
    for (auto [at, end] = changes.equal_range(sample); at != end; ++at) {
      for (Twin* twin : {&cached, &rereading, &read_directly}) at->second(twin->fx, twin->matrix);
    }
    // Must come before the stage runs: the moved counts make this twin read everything again,
    // while the cached one sees a change only when a parameter really moved.
    rereading.fx.changes.note();
    rereading.matrix.changes.note();
    const float organ = std::sin(0.01f * static_cast<float>(sample));
    const ModControllers controllers = controllers_at(sample);
    const float tempo_bpm = host_tempo_at(sample);
    const float expected = rereading.stage.process(organ, rereading.fx, rereading.matrix, controllers, tempo_bpm);
    const float out = cached.stage.process(organ, cached.fx, cached.matrix, controllers, tempo_bpm);
    // Bits are compared rather than values, so 0 and -0 count as different.
    ASSERT_EQ(std::bit_cast<uint32_t>(out), std::bit_cast<uint32_t>(expected)) << "sample " << sample;
    expect_same_bits(cached.fx, cached.stage.settings(), rereading.stage.settings(), sample);
    for (size_t s = 0; s < kModSourceCount; ++s) {
      ASSERT_EQ(std::bit_cast<uint32_t>(cached.stage.source_values()[s]),
                std::bit_cast<uint32_t>(rereading.stage.source_values()[s]))
          << "sample " << sample << ", source " << s;
    }
    // Evaluated on the cached stage's own sources, which the loop above has just matched to the
    // other twin's, so a mismatch here points to the routes.
    const ModTargetValues targets = targets_afresh(read_directly.matrix, cached.stage.source_values());
    for (size_t t = 0; t < kModTargetCount; ++t) {
      ASSERT_EQ(std::bit_cast<uint32_t>(cached.stage.target_values()[t]), std::bit_cast<uint32_t>(targets[t]))
          << "sample " << sample << ", target " << t;
    }
    // A fatal assertion inside a helper returns from that helper alone, so the loop has to stop
    // itself or it would repeat the failure for thousands of samples.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace drevolt
