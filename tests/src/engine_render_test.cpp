// The instrument rendered through VornikelPlugin::process, as a host drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "tests/src/failing_allocation.h"
#include "tests/support/render_fixture.h"
#include "tests/support/signal_measure.h"

namespace vornikel {
namespace {

using test_support::RenderFixture;
using test_support::RenderScript;
using test_support::StereoRender;

constexpr float kRate = 48000.0f;

std::span<const float> tail(const std::vector<float>& signal, std::size_t from) {
  return std::span(signal).subspan(from);
}

// The organ alone: Init's one effect, the reverb, off, so the effect chain passes it unchanged.
void without_effects(VornikelParams& params) { params.fx.reverb.on.set_plain(0.0f); }

double expected_hz(int note, double tuning_hz) { return tuning_hz * std::exp2((note - 69) / 12.0); }

// Init sound, one note held: a steady tone at the note's equal-tempered pitch.
TEST(EngineRender, InitNoteSoundsAtItsPitch) {
  struct Case {
    int note;
    float tuning_hz;
  };
  const Case cases[] = {{69, 440.0f}, {69, 415.0f}, {60, 440.0f}, {36, 440.0f}, {96, 466.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("note " + std::to_string(c.note) + " at " + std::to_string(c.tuning_hz));
    RenderScript script;
    script.change(0, [&](VornikelParams& p) {
      without_effects(p);
      p.tuning.set_plain(c.tuning_hz);
    });
    script.note_on(0, static_cast<uint8_t>(c.note));
    const StereoRender out = test_support::render_script(script, kRate, 2 * 48000);
    const std::span<const float> steady = tail(out.left, 24000);
    const double hz = expected_hz(c.note, c.tuning_hz);
    EXPECT_NEAR(test_support::partial_frequency_hz(steady, kRate, hz), hz, hz * 1e-4);
    // Stable: both halves of the steady part have the same level.
    const double first = test_support::rms(steady.subspan(0, steady.size() / 2));
    const double second = test_support::rms(steady.subspan(steady.size() / 2));
    EXPECT_GT(first, 0.05);
    EXPECT_NEAR(second / first, 1.0, 0.01);
    EXPECT_EQ(out.left, out.right);
    EXPECT_EQ(test_support::count_non_finite(out.left), 0u);
  }
}

TEST(EngineRender, Note60IsMiddleC) {
  const StereoRender out = test_support::render_script(RenderScript().note_on(0, 60), kRate, 2 * 48000);
  EXPECT_NEAR(test_support::partial_frequency_hz(tail(out.left, 24000), kRate, 261.63), 261.6256, 0.03);
}

TEST(EngineRender, ExactlyZeroBeforeAnyNote) {
  const StereoRender out = test_support::render_script(RenderScript().note_on(20000, 69), kRate, 24000);
  EXPECT_TRUE(test_support::is_exact_silence(std::span(out.left).subspan(0, 20000)));
  EXPECT_TRUE(test_support::is_exact_silence(std::span(out.right).subspan(0, 20000)));
  EXPECT_GT(test_support::rms(tail(out.left, 20000)), 0.01);
}

TEST(EngineRender, SlidersThatSilenceTheOrgan) {
  struct Case {
    const char* name;
    std::array<float, 6> sliders;
  };
  const Case cases[] = {{"all down", {0, 0, 0, 0, 0, 0}}, {"~ and M down", {8, 8, 8, 8, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScript script;
    script.change(0, [&](VornikelParams& p) {
      for (std::size_t i = 0; i < 6; ++i) p.sliders[i].slider.set_plain(c.sliders[i]);
    });
    for (uint8_t note = 48; note < 72; note += 5) script.note_on(0, note);
    EXPECT_TRUE(test_support::is_exact_silence(test_support::render_script(script, kRate, 9600).left));
  }
}

// The master gain glides to its value and then scales the output exactly; the scope sees the
// output.
TEST(EngineRender, MasterGainScalesTheOutputAndTheScopeSeesIt) {
  RenderFixture full(kRate);
  RenderFixture half(kRate);
  RenderScript halved;
  halved.change(0, [](VornikelParams& p) { p.gain.set_plain(0.5f); });
  const std::vector<float> reference = full.render(RenderScript().note_on(0, 69), 9600).left;
  const std::vector<float> quieter = half.render(halved.note_on(0, 69), 9600).left;
  for (std::size_t i = 4800; i < reference.size(); ++i) ASSERT_EQ(quieter[i], 0.5f * reference[i]) << i;
  const std::array<float, drevolt::OscBuffer::kWindowLength> window = full.plugin().scope()->snapshot();
  EXPECT_GT(test_support::rms(window), 0.05);
}

// After a reset every key is up and the output is silent from the next sample on, although the
// host still holds its notes; their later note-offs change nothing.
TEST(EngineRender, ResetSilencesFromTheNextSampleWhileTheHostHoldsNotes) {
  RenderFixture fixture(kRate);
  const StereoRender playing = fixture.render(RenderScript().note_on(0, 60).note_on(0, 64).note_on(0, 67), 9600);
  EXPECT_GT(test_support::rms(tail(playing.left, 4800)), 0.01);
  fixture.plugin().reset();
  const StereoRender after = fixture.render(RenderScript().note_off(4800, 60).note_off(4800, 64), 9600);
  EXPECT_TRUE(test_support::is_exact_silence(after.left));
  EXPECT_TRUE(test_support::is_exact_silence(after.right));
  EXPECT_EQ(fixture.plugin().engine().continental.manual.held_count(), 0u);
}

TEST(EngineRender, InitializeAt4000BuildsAsAt8000) {
  RenderFixture low(4000.0f);
  RenderFixture reference(8000.0f);
  // The effect chain runs at the host's rate, unlike the engine.
  without_effects(*low.plugin().params());
  without_effects(*reference.plugin().params());
  EXPECT_EQ(low.plugin().sample_rate(), 4000.0f);
  EXPECT_EQ(low.plugin().engine().sample_rate(), 8000.0f);
  const RenderScript script = RenderScript().note_on(0, 57).note_on(100, 69);
  EXPECT_EQ(low.render(script, 8000).left, reference.render(script, 8000).left);
}

// Initialize rebuilds the engine: all keys up, the organ silent, the new rate in use.
TEST(EngineRender, InitializeReplacesTheEngine) {
  RenderFixture fixture(kRate);
  fixture.render(RenderScript().note_on(0, 69), 4800);
  EXPECT_TRUE(fixture.plugin().initialize(96000.0f));
  EXPECT_EQ(fixture.plugin().engine().sample_rate(), 96000.0f);
  EXPECT_TRUE(test_support::is_exact_silence(fixture.render({}, 4800).left));
  const StereoRender again = fixture.render(RenderScript().note_on(0, 69), 96000);
  EXPECT_NEAR(test_support::partial_frequency_hz(tail(again.left, 48000), 96000.0, 440.0), 440.0, 0.044);
}

// The rebuilt engine applies every generator setting at its first sample, though no parameter
// moved since the last: an instance activated again renders as a fresh one.
TEST(EngineRender, AnInstanceActivatedAgainRendersAsAFreshOne) {
  RenderFixture used(kRate);
  used.render(RenderScript().note_on(0, 60), 4800);
  ASSERT_TRUE(used.plugin().initialize(96000.0f));
  used.plugin().reset();
  RenderFixture fresh(96000.0f);
  const RenderScript script = RenderScript().note_on(0, 69).note_on(0, 76);
  const StereoRender again = used.render(script, 9600);
  EXPECT_GT(test_support::rms(again.left), 0.01);
  EXPECT_EQ(again.left, fresh.render(script, 9600).left);
}

// A model switch with keys held: every key goes up, the Continental falls silent at once, and
// back on the Continental the held notes do not sound until they are pressed again.
TEST(EngineRender, ModelSwitchWithKeysHeldSilencesAtOnce) {
  RenderFixture fixture(kRate);
  without_effects(*fixture.plugin().params());
  const StereoRender playing = fixture.render(RenderScript().note_on(0, 60).note_on(0, 72), 9600);
  EXPECT_GT(test_support::rms(tail(playing.left, 4800)), 0.01);

  RenderScript switches;
  switches.change(0, [](VornikelParams& p) { p.model.set_plain(1.0f); });
  switches.change(4800, [](VornikelParams& p) { p.model.set_plain(0.0f); });
  const StereoRender after = fixture.render(switches, 9600);
  EXPECT_TRUE(test_support::is_exact_silence(after.left));
  EXPECT_EQ(held_note_flags(*fixture.plugin().note_link()), (std::array<bool, 128>{}));
  EXPECT_EQ(fixture.plugin().engine().continental.manual.held_count(), 0u);
  EXPECT_EQ(fixture.plugin().engine().active_model(), drevolt::OrganEngine::kContinental);

  const StereoRender pressed_again = fixture.render(RenderScript().note_on(0, 60), 9600);
  EXPECT_GT(test_support::rms(tail(pressed_again.left, 4800)), 0.01);
}

// Routed notes press and release the keys of the section they map to.
TEST(EngineRender, NotesPressTheKeysOfTheirSection) {
  RenderFixture fixture(kRate);
  fixture.render(RenderScript().note_on(0, 60), 16);
  const drevolt::OrganEngine& engine = fixture.plugin().engine();
  EXPECT_TRUE(engine.continental.manual.is_held(24));

  RenderScript compact;
  compact.change(0, [](VornikelParams& p) { p.model.set_plain(1.0f); });
  compact.note_on(0, 40).note_on(0, 50).note_on(8, 60).note_off(8, 50);
  fixture.render(compact, 16);
  EXPECT_FALSE(engine.continental.manual.is_held(24));  // the model change released it
  EXPECT_TRUE(engine.compact.bass.is_held(4));
  EXPECT_FALSE(engine.compact.manual.is_held(2));
  EXPECT_TRUE(engine.compact.manual.is_held(12));
  EXPECT_EQ(engine.compact.manual.held_count(), 1u);
}

RenderScript busy_script() {
  RenderScript script;
  for (uint32_t t = 0; t < 48000; t += 1500) {
    const auto note = static_cast<uint8_t>(36 + (t / 1500 * 7) % 61);
    script.note_on(t, note, 0.3f + 0.02f * static_cast<float>(t % 30));
    script.note_off(t + 4000, note);
    script.controller(t + 10, 1, static_cast<float>(t % 1000) / 1000.0f);
  }
  script.change(12000, [](VornikelParams& p) { p.flute_hz.set_plain(900.0f); });
  script.change(20000, [](VornikelParams& p) { p.sliders[4].slider.set_plain(6.0f); });
  script.change(26000, [](VornikelParams& p) { p.vib_on.set_plain(1.0f); });
  script.change(30000, [](VornikelParams& p) { p.tuning.set_plain(452.0f); });
  script.change(36000, [](VornikelParams& p) { p.octave.set_plain(1.0f); });
  return script;
}

TEST(EngineRender, TheSameScriptRendersBitIdentically) {
  const RenderScript script = busy_script();
  const StereoRender first = test_support::render_script(script, 44100.0f, 60000);
  const StereoRender second = test_support::render_script(script, 44100.0f, 60000);
  EXPECT_EQ(first.left, second.left);
  EXPECT_EQ(first.right, second.right);
  EXPECT_GT(test_support::rms(first.left), 0.01);
  EXPECT_EQ(test_support::count_non_finite(first.left), 0u);
}

// Block size does not change the sound: events and changes land on their samples either way.
TEST(EngineRender, BlockSizeDoesNotChangeTheOutput) {
  const RenderScript script = busy_script();
  RenderFixture whole(kRate);
  RenderFixture single(kRate);
  RenderFixture odd(kRate);
  const std::vector<float> reference = whole.render(script, 40000, 1024).left;
  EXPECT_EQ(single.render(script, 40000, 1).left, reference);
  EXPECT_EQ(odd.render(script, 40000, 77).left, reference);
}

// The settings are reread only when a parameter of their group changed. Moving every group's
// count before each sample forces a full read on every sample, and gives the same bits: glides
// of effect values and route amounts, a route retargeted, mod wheel moves and both models.
TEST(EngineRender, ReadingOnlyChangedParametersKeepsEveryBit) {
  constexpr uint32_t kFrames = 60000;
  RenderScript script = busy_script();
  script.change(2000, [](VornikelParams& p) {
    p.fx.filter.on.set_plain(1.0f);
    p.fx.filter.mix.set_plain(0.8f);
    p.matrix.slots[1].dst.set_plain(3.0f);
  });
  script.change(9000, [](VornikelParams& p) { p.matrix.slots[1].amt.set_plain(-0.7f); });
  script.change(15000, [](VornikelParams& p) { p.fx.filter.cutoff.set_plain(700.0f); });
  script.change(15200, [](VornikelParams& p) { p.matrix.slots[1].amt.set_modulation(0.2f); });
  script.change(42000, [](VornikelParams& p) {
    p.model.set_plain(1.0f);
    p.tabs[1].tab.set_plain(1.0f);
  });
  for (uint32_t t = 42000; t < kFrames; t += 700) script.note_on(t, static_cast<uint8_t>(40 + t / 700 % 40));
  RenderScript every_sample = script;
  for (uint32_t t = 0; t < kFrames; ++t) {
    every_sample.change(t, [](VornikelParams& p) {
      p.organ_changes.note();
      p.fx.changes.note();
      p.matrix.changes.note();
    });
  }
  RenderFixture changed_only(kRate);
  RenderFixture every(kRate);
  const StereoRender reference = every.render(every_sample, kFrames);
  const StereoRender fast = changed_only.render(script, kFrames);
  EXPECT_EQ(fast.left, reference.left);
  EXPECT_EQ(fast.right, reference.right);
  EXPECT_GT(test_support::rms(tail(reference.left, 45000)), 0.01);
}

// Every effect on, each kind's variants in turn.
void cycle_every_effect(drevolt::FxParams& fx, std::size_t block) {
  for (framework::BoolParameter* on : {&fx.filter.on, &fx.dist.on, &fx.chorus.on, &fx.flanger.on, &fx.delay.on,
                                       &fx.reverb.on, &fx.eq.on, &fx.rotary.on}) {
    on->set_plain(1.0f);
  }
  for (framework::FloatParameter* mix : {&fx.filter.mix, &fx.dist.mix, &fx.chorus.mix, &fx.flanger.mix,
                                         &fx.delay.mix, &fx.reverb.mix, &fx.eq.mix, &fx.rotary.mix}) {
    mix->set_plain(0.5f);
  }
  fx.filter.mode.set_plain(static_cast<float>(block % 4));
  fx.dist.shape.set_plain(static_cast<float>(block % 3));
  fx.delay.type.set_plain(static_cast<float>(block / 3 % 4));
  fx.reverb.type.set_plain(static_cast<float>(block / 5 % 3));
  fx.rotary.speed.set_plain(static_cast<float>(block / 7 % 3));
}

// Nothing in process allocates: notes on and off across the keyboard, controllers, a model
// switch, octave shifts, tuning, corner and vibrato changes, editor notes, every effect on from
// halfway, each kind's variants in turn.
TEST(EngineRender, ProcessDoesNotAllocate) {
  VornikelPlugin plugin;
  plugin.initialize(kRate);
  plugin.reset();
  constexpr uint32_t kFrames = 256;
  std::vector<float> left(kFrames), right(kFrames);
  float* channels[2] = {left.data(), right.data()};
  framework::AudioBlock block{kFrames, 2, channels};

  std::vector<std::vector<framework::HostNoteEvent>> blocks(200);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (uint32_t i = 0; i < 8; ++i) {
      framework::HostNoteEvent event;
      event.time = i * 30;
      event.kind = (b + i) % 3 == 0 ? framework::HostNoteEvent::Kind::NoteOff : framework::HostNoteEvent::Kind::NoteOn;
      event.key = static_cast<int16_t>(24 + (b * 7 + i * 11) % 90);
      event.value = 0.6f;
      blocks[b].push_back(event);
    }
    framework::HostNoteEvent wheel;
    wheel.kind = framework::HostNoteEvent::Kind::Controller;
    wheel.controller = 1;
    wheel.value = 0.5f;
    wheel.time = 200;
    blocks[b].push_back(wheel);
  }

  std::size_t allocations = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    VornikelParams& params = *plugin.params();
    params.model.set_plain(b % 50 < 25 ? 0.0f : 1.0f);
    params.octave.set_plain(static_cast<float>(b % 5) - 2.0f);
    params.tuning.set_plain(430.0f + static_cast<float>(b % 20));
    params.flute_hz.set_plain(100.0f + 10.0f * static_cast<float>(b % 13));
    params.vib_on.set_plain(b % 7 < 3 ? 1.0f : 0.0f);
    params.gain.set_plain(b % 2 == 0 ? 1.0f : 0.5f);
    if (b >= blocks.size() / 2) cycle_every_effect(params.fx, b);
    plugin.note_link()->queue.push({PackedNoteEvent::kNoteOn, static_cast<uint8_t>(40 + b % 50), 0.7f});
    framework::HostNoteEvents events(blocks[b]);
    const CountedAllocations counted;
    plugin.process(block, {}, events);
    allocations += counted.count();
  }
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace vornikel
