/*
 * Runs the plugin one block at a time on hand-made host events and then looks at the state they
 * left: key slots, the held flags shared with the editor, controller values, meters and output
 * buffers. Host notes come in through the event queue given to process, editor notes through the
 * note link's own queue, and both end in the same slots and flags. Parameters are set between
 * blocks and take effect when a block or a note reads them. The fixture's plugin has pedal hold
 * switched on; tests that loop over cases with leftovers build a new one for each case.
 */
#include "src/vornikel_plugin.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace vornikel {
namespace {

using framework::HostNoteEvent;
using Kind = HostNoteEvent::Kind;

constexpr float kUntouched = 7.0f;  // what the output buffers hold before a block

// The key is signed and wider than a note number because kNoKey has to fit beside 0 to 127.
HostNoteEvent event_at(uint32_t time, Kind kind, int16_t key, float value, uint8_t controller = 0) {
  HostNoteEvent event;
  event.time = time;
  event.kind = kind;
  event.key = key;
  event.value = value;
  event.controller = controller;
  return event;
}
HostNoteEvent note_on(uint8_t key, uint32_t time = 0, float velocity = 0.8f) {
  return event_at(time, Kind::NoteOn, key, velocity);
}
HostNoteEvent note_off(int16_t key, uint32_t time = 0) { return event_at(time, Kind::NoteOff, key, 0.0f); }
HostNoteEvent controller(uint8_t number, float value, uint32_t time = 0) {
  return event_at(time, Kind::Controller, HostNoteEvent::kNoKey, value, number);
}
HostNoteEvent pedal(bool down, uint32_t time = 0) { return controller(64, down ? 1.0f : 0.0f, time); }

// A slot on the Continental's manual; `key` counts from note 36 at octave 0, so note 60 gives 24.
constexpr KeySlot continental(uint64_t key) { return {KeySlot::kContinental, KeySlot::kManual, key}; }

class VornikelPluginTest : public ::testing::Test {
 protected:
  // One sub-block of `frames` samples into `channel_count` buffers that start at kUntouched.
  // Returns how many of the events this call left unapplied.
  size_t run(uint32_t frames, const std::vector<HostNoteEvent>& events = {}, uint32_t channel_count = 2) {
    // Refilled at each call, so a test sees only the last block's output, and a cell still at
    // kUntouched was not written.
    buffers_.assign(channel_count, std::vector<float>(frames, kUntouched));
    std::vector<float*> channels;
    for (std::vector<float>& buffer : buffers_) channels.push_back(buffer.data());
    // With no channels the pointer array is empty and its pointer may be null, so process must go
    // by the count.
    framework::AudioBlock block{frames, channel_count, channels.data()};
    framework::HostNoteEvents queue(events);
    EXPECT_EQ(plugin_->process(block, {}, queue), framework::BlockStatus::KeepRunning);
    return queue.remaining();
  }

  // Slots are indexed by the host's note number, not by the organ key the note was routed to.
  bool key_down(uint8_t note) const { return !plugin_->key_slots()[note].is_free(); }
  bool held(uint8_t note) const { return plugin_->note_link()->held.is_set(note); }
  // The note's key is down and the editor sees it so, or neither.
  void expect_down(uint8_t note, bool down) const {
    SCOPED_TRACE(note);
    EXPECT_EQ(key_down(note), down);
    EXPECT_EQ(held(note), down);
  }
  // Whole arrays are compared, so a leftover on any of the 128 notes fails, not just on those the
  // test played.
  void expect_all_up() const {
    EXPECT_EQ(plugin_->key_slots(), KeySlots{});
    EXPECT_EQ(held_note_flags(*plugin_->note_link()), (std::array<bool, 128>{}));
  }

  // The pedal's tests assume it holds notes; the parameter is off by default.
  static std::unique_ptr<VornikelPlugin> plugin_with_pedal_hold() {
    auto plugin = std::make_unique<VornikelPlugin>();
    plugin->params()->pedal_hold.set_plain(1.0f);
    return plugin;
  }

  // Held by pointer so that a loop can swap in a new plugin and no case inherits keys or
  // controller values from the one before.
  std::unique_ptr<VornikelPlugin> plugin_ = plugin_with_pedal_hold();
  std::vector<std::vector<float>> buffers_;
};

TEST_F(VornikelPluginTest, ConstructionDefaults) {
  // Raised before any block has run, so a reader finds something to fetch from the start.
  EXPECT_TRUE(plugin_->meters_changed()->load());
  EXPECT_EQ(plugin_->editor_size()->width.load(), 900u);
  EXPECT_EQ(plugin_->editor_size()->height.load(), 580u);
  EXPECT_EQ(plugin_->editor_size()->scale.load(), 1.0f);
  EXPECT_EQ(plugin_->mod_source_meters()->size(), 13u);
  EXPECT_EQ(plugin_->mod_target_meters()->size(), 64u);
  EXPECT_EQ(plugin_->sample_rate(), 44100.0f);
  EXPECT_EQ(plugin_->current_model(), KeySlot::kContinental);
  EXPECT_EQ(plugin_->contact_timing().click_amount, 0.5f);
  expect_all_up();
}

// What the editor factory was last given: a factory is a plain function, so it reports here.
struct FactoryCall {
  int calls = 0;
  EditorHandles handles;
  std::shared_ptr<framework::EditorSizeState> size;
  std::shared_ptr<std::atomic<bool>> changed;
};
// Outlives every plugin and holds shared pointers, so the test that uses it clears it before, to
// count from 0, and after, to let go of that plugin's state.
FactoryCall g_factory_call;

std::shared_ptr<framework::EditorObject> recording_factory(EditorHandles handles,
                                                           std::shared_ptr<framework::EditorSizeState> size,
                                                           std::shared_ptr<std::atomic<bool>> changed) {
  // The right side is built in full before the assignment, so the count goes on from the old
  // value: 0, 1, 2.
  g_factory_call = {g_factory_call.calls + 1, std::move(handles), std::move(size), std::move(changed)};
  return nullptr;
}

TEST(VornikelPluginEditorTest, WithoutAFactoryThereIsNoEditor) {
  VornikelPlugin plugin;
  EXPECT_EQ(plugin.editor(), nullptr);
}

TEST(VornikelPluginEditorTest, EachOpeningAsksTheFactoryWithThePluginsOwnHandles) {
  g_factory_call = {};
  VornikelPlugin plugin(recording_factory);
  (void)plugin.editor();
  (void)plugin.editor();
  EXPECT_EQ(g_factory_call.calls, 2);
  // Identity matters, not equal contents: an editor given copies would edit parameters the audio
  // side never reads.
  EXPECT_EQ(g_factory_call.handles.params, plugin.params());
  EXPECT_EQ(g_factory_call.handles.note_link, plugin.note_link());
  EXPECT_EQ(g_factory_call.handles.scope, plugin.scope());
  EXPECT_EQ(g_factory_call.handles.mod_source_values, plugin.mod_source_meters());
  EXPECT_EQ(g_factory_call.handles.mod_target_values, plugin.mod_target_meters());
  EXPECT_EQ(g_factory_call.size, plugin.editor_size());
  EXPECT_EQ(g_factory_call.changed, plugin.meters_changed());
  g_factory_call = {};
}

// The loop applies an event before sample i when its time is at most i; an event at or past the
// block's end is not this call's to apply.
TEST_F(VornikelPluginTest, EventIsAppliedOnlyWhenItsTimeIsInsideTheBlock) {
  struct Case {
    uint32_t frames;
    uint32_t time;
    bool applied;
  };
  // The edge is tried from both sides: time 37 is the last sample of 38 frames but already past
  // the end of 37, and a block of 0 frames has no sample for even time 0.
  const Case cases[] = {{64, 0, true},   {64, 37, true},    {38, 37, true}, {37, 37, false},
                        {64, 63, true},  {64, 64, false},   {64, 1000, false}, {1, 0, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time) + " in " + std::to_string(c.frames));
    plugin_ = plugin_with_pedal_hold();
    // An event that is not applied has to stay in the queue, so the count left over must be 1, not
    // 0.
    EXPECT_EQ(run(c.frames, {controller(1, 0.8f, c.time)}), c.applied ? 0u : 1u);
    EXPECT_EQ(plugin_->controller().mod_wheel, c.applied ? 0.8f : 0.0f);
  }
}

TEST_F(VornikelPluginTest, EventsAtOneTimeActInQueueOrder) {
  // Same time, opposite order: 60 goes down then up, 61 up then down. The controller events carry
  // time 3 but stand behind the notes of time 5; both must still be applied, the later one winning
  // with 0.7.
  run(16, {note_on(60, 5), note_off(60, 5), note_off(61, 5), note_on(61, 5), controller(1, 0.2f, 3),
           controller(1, 0.7f, 3)});
  expect_down(60, false);
  expect_down(61, true);
  EXPECT_EQ(plugin_->controller().mod_wheel, 0.7f);
}

TEST_F(VornikelPluginTest, ZeroLengthBlockAppliesNoEventButPublishesTheMeters) {
  // Both meter sets start at 0.5, so the zeros read below can only come from this block's
  // publishing.
  store_meter_values(*plugin_->mod_source_meters(), std::vector<float>(13, 0.5f));
  store_meter_values(*plugin_->mod_target_meters(), std::vector<float>(64, 0.5f));
  plugin_->meters_changed()->store(false);
  EXPECT_EQ(run(0, {note_on(60), controller(1, 0.8f)}), 2u);
  expect_down(60, false);
  EXPECT_EQ(plugin_->controller().mod_wheel, 0.0f);
  EXPECT_TRUE(plugin_->meters_changed()->load());
  EXPECT_EQ(plugin_->mod_source_meters()->get(0), 0.0f);  // the last rendered values, all 0 so far
  EXPECT_EQ(plugin_->mod_source_meters()->get(12), 0.0f);
  EXPECT_EQ(plugin_->mod_target_meters()->get(63), 0.0f);
}

TEST_F(VornikelPluginTest, EveryBlockSetsTheChangedFlag) {
  plugin_->meters_changed()->store(false);
  run(32);
  EXPECT_TRUE(plugin_->meters_changed()->load());
}

// Left goes to channel 0, right to channel 1, further channels are left alone; with no channel the
// block still runs sample by sample and its notes press their keys.
TEST_F(VornikelPluginTest, WritesOnlyTheFirstTwoChannels) {
  // One plugin serves all four counts, so from the second pass on note 60 is pressed while already
  // down and must stay down.
  for (const uint32_t channel_count : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(channel_count);
    run(48, {note_on(60, 10)}, channel_count);
    // The organ's output is clamped to +-4, so it never leaves kUntouched in a written cell.
    for (uint32_t c = 0; c < channel_count; ++c) {
      // Checks both directions at once: channels 0 and 1 must have no untouched cell, channel 2
      // nothing but untouched cells.
      for (const float sample : buffers_[c]) ASSERT_EQ(sample == kUntouched, c >= 2) << "channel " << c;
    }
    if (channel_count >= 2) {
      EXPECT_EQ(buffers_[0], buffers_[1]);  // the mono organ, both sides
    }
    expect_down(60, true);
  }
}

TEST_F(VornikelPluginTest, PedalHoldsReleasedHostNotesUntilItGoesUp) {
  // Each press of the pedal flips the latch and letting go leaves it alone: true after the first
  // press, still true when the pedal is up, false after the second press.
  run(8, {pedal(true, 0), note_on(60, 1), note_off(60, 2), note_on(62, 3)});
  expect_down(60, true);
  EXPECT_TRUE(plugin_->controller().pedal_down);
  EXPECT_TRUE(plugin_->controller().pedal_latch);
  run(8, {pedal(false, 4)});
  expect_down(60, false);
  expect_down(62, true);  // never released
  EXPECT_TRUE(plugin_->controller().pedal_latch);
  run(8, {pedal(true, 0)});
  EXPECT_FALSE(plugin_->controller().pedal_latch);
}

TEST_F(VornikelPluginTest, WithPedalHoldOffNoteOffsReleaseAtOnce) {
  // The parameter only stops the pedal from holding notes; pedal_down and the latch go on
  // following it.
  plugin_->params()->pedal_hold.set_plain(0.0f);
  run(8, {pedal(true, 0), note_on(60, 1), note_off(60, 2)});
  expect_down(60, false);
  EXPECT_FALSE(plugin_->controller().pedal_holds);
  EXPECT_TRUE(plugin_->controller().pedal_down);
  EXPECT_TRUE(plugin_->controller().pedal_latch);
}

TEST_F(VornikelPluginTest, VelocityZeroNoteOnReleasesAndIsHeldByThePedal) {
  // MIDI lets a note-on with velocity 0 stand for a note-off, so it must take the same path, the
  // pedal's hold included.
  run(8, {note_on(60, 0), note_on(60, 1, 0.0f)});
  expect_down(60, false);
  run(8, {pedal(true, 0), note_on(61, 1), note_on(61, 2, 0.0f)});
  expect_down(61, true);
}

TEST_F(VornikelPluginTest, AllNotesOffAndAllSoundOffReleaseEvenWhatThePedalHolds) {
  // In MIDI, controller 120 is All Sound Off and 123 All Notes Off.
  for (const uint8_t number : {120, 123}) {
    SCOPED_TRACE(number);
    plugin_ = plugin_with_pedal_hold();
    // Covers both reasons a key can be down: 60 is released but held by the pedal, while 64 and 96
    // are still pressed.
    run(8, {pedal(true, 0), note_on(60, 1), note_off(60, 2), note_on(64, 3), note_on(96, 3)});
    expect_down(60, true);
    run(8, {controller(number, 0.0f, 0)});
    expect_all_up();
    // The sustained set must be emptied as well, or the next pedal-up would release notes that
    // were already let go.
    EXPECT_EQ(plugin_->controller().sustained, (std::array<uint64_t, 2>{}));
  }
}

TEST_F(VornikelPluginTest, NoteOffWithoutKeyReleasesEveryNote) {
  run(8, {note_on(36, 0), note_on(60, 0), note_on(96, 0)});
  run(8, {note_off(HostNoteEvent::kNoKey, 4)});
  expect_all_up();
}

// Note 60 at octave 0 and 48 at +1 share Continental key 24; releasing both clears both bits.
TEST_F(VornikelPluginTest, TwoHostNotesOnOneKeyBothEndUp) {
  run(8, {note_on(60, 0)});
  // The octave moves between the presses: 60 - 36 = 24, and 48 + 12 - 36 = 24. The slot of 60
  // keeps the key it was pressed with, so its release does not depend on the octave set by then.
  plugin_->params()->octave.set_plain(1.0f);
  run(8, {note_on(48, 0)});
  EXPECT_EQ(plugin_->key_slots()[60], continental(24));
  EXPECT_EQ(plugin_->key_slots()[48], continental(24));
  run(8, {note_off(60, 0), note_off(48, 1)});
  expect_all_up();
}

TEST_F(VornikelPluginTest, EditorNotesQueuedBetweenBlocksPlayAtTheNextBlock) {
  NoteQueue& queue = plugin_->note_link()->queue;
  // 200 notes: 36..96 down, up, down again, then 36..52 up once more.
  for (int pass = 0; pass < 3; ++pass) {
    // Even passes push kind 0 with a velocity, the odd pass kind 1 with none. Three passes over 61
    // notes make 183 events, and the 17 below bring them to 200.
    for (uint8_t note = 36; note <= 96; ++note) queue.push({static_cast<uint8_t>(pass % 2), note, pass % 2 ? 0.0f : 0.7f});
  }
  for (uint8_t note = 36; note <= 52; ++note) queue.push({PackedNoteEvent::kNoteOff, note, 0.0f});
  // A single sample is enough: the whole queue is drained for the block, not one event per sample.
  run(1);
  for (uint8_t note = 36; note <= 96; ++note) expect_down(note, note > 52);
}

// The editor is in the middle of a push during the block: its notes wait, none is lost.
TEST_F(VornikelPluginTest, EditorNotesWaitWhileTheEditorHoldsTheQueueLock) {
  NoteQueue& queue = plugin_->note_link()->queue;
  queue.push({PackedNoteEvent::kNoteOn, 60, 0.7f});
  queue.push({PackedNoteEvent::kNoteOn, 64, 0.7f});
  queue.push({PackedNoteEvent::kNoteOff, 60, 0.0f});
  {
    // Taken on this thread while the block runs on another, as a thread can't contend with itself
    // for a lock. If process waited for the lock instead of going on without it, the join below
    // would never return.
    const std::unique_lock editor_push = queue.hold_lock();
    std::thread([&] { run(16); }).join();  // the audio thread, as in a host
    expect_down(60, false);
    expect_down(64, false);
  }
  // The lock went with the scope above. The three notes now play in the order they were pushed, so
  // 60 goes down and up again and only 64 stays.
  run(16);
  expect_down(60, false);
  expect_down(64, true);
}

TEST_F(VornikelPluginTest, KeyRoutingReadsTheModelAndOctaveAtEachNote) {
  plugin_->params()->model.set_plain(1.0f);
  plugin_->params()->octave.set_plain(-1.0f);
  // 59 - 12 = 47, and 47 - 36 = 11: the bass key that note 47 reaches at octave 0 in the model
  // change test below.
  run(8, {note_on(59, 0)});
  EXPECT_EQ(plugin_->key_slots()[59], (KeySlot{KeySlot::kCompact, KeySlot::kBass, 11}));
}

TEST_F(VornikelPluginTest, ModelChangeFreesEveryKeyAtTheNextBlock) {
  run(8, {note_on(60, 0), note_on(72, 0)});
  plugin_->params()->model.set_plain(1.0f);
  // No events: noticing the new model at the start of the block is enough to free the keys of the
  // old one.
  run(8);
  EXPECT_EQ(plugin_->current_model(), KeySlot::kCompact);
  expect_all_up();
  run(8, {note_on(47, 0)});
  EXPECT_EQ(plugin_->key_slots()[47], (KeySlot{KeySlot::kCompact, KeySlot::kBass, 11}));
  run(8);  // no change: the key stays down
  expect_down(47, true);
}

TEST_F(VornikelPluginTest, EveryBlockTakesTheClickAmountAndTravelTimes) {
  plugin_->params()->click.set_plain(0.2f);
  // No sample is needed, since the settings are taken once for the block and not in the sample
  // loop.
  run(0);
  EXPECT_EQ(plugin_->contact_timing().click_amount, 0.2f);
  EXPECT_EQ(plugin_->contact_timing().fast_travel, 0.0005f);
  EXPECT_EQ(plugin_->contact_timing().slow_travel, 0.004f);
}

TEST_F(VornikelPluginTest, ResetLiftsEveryKeyAndThePedalButKeepsTheControllerValues) {
  // Leaves 60 pressed and 61 released but held by the pedal, so the reset has both kinds of key to
  // lift.
  run(8, {controller(1, 0.4f), controller(11, 0.3f), event_at(0, Kind::PitchBend, HostNoteEvent::kNoKey, 1.0f),
          pedal(true), note_on(60, 1), note_on(61, 1), note_off(61, 2)});
  plugin_->reset();
  expect_all_up();
  const ControllerState& state = plugin_->controller();
  EXPECT_FALSE(state.pedal_down);
  EXPECT_FALSE(state.pedal_latch);
  EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{}));
  EXPECT_EQ(state.mod_wheel, 0.4f);
  EXPECT_EQ(state.expression, 0.3f);
  EXPECT_EQ(state.pitch_bend, 1.0f);
  // The host still holds 60; its note-off finds a free slot and changes nothing.
  run(8, {note_off(60, 0)});
  expect_all_up();
}

TEST_F(VornikelPluginTest, InitializeFreesEveryKeyAndClearsEveryHeldBitButKeepsTheControllerState) {
  plugin_->params()->model.set_plain(1.0f);
  run(8, {controller(1, 0.4f), pedal(true), note_on(60, 1), note_on(61, 1), note_off(61, 2)});
  plugin_->note_link()->held.set(100);  // a bit without a slot goes as well
  // Unlike reset, this keeps the pedal, its latch and the sustained set; only slots and held flags
  // are emptied.
  EXPECT_TRUE(plugin_->initialize(48000.0f));
  expect_all_up();
  EXPECT_EQ(plugin_->sample_rate(), 48000.0f);
  EXPECT_EQ(plugin_->current_model(), KeySlot::kCompact);
  const ControllerState& state = plugin_->controller();
  EXPECT_TRUE(state.pedal_down);
  EXPECT_TRUE(state.pedal_latch);
  // One bit per note, 64 to a word: note 61 is bit 61 of the first word.
  EXPECT_EQ(state.sustained[0], uint64_t{1} << 61);
  EXPECT_EQ(state.mod_wheel, 0.4f);
  // The pedal going up releases note 61, whose slot is already free.
  run(8, {pedal(false)});
  expect_all_up();
}

TEST_F(VornikelPluginTest, InitializeTakesAnyRate) {
  for (const float rate : {4000.0f, 8000.0f, 96000.0f}) {
    SCOPED_TRACE(rate);
    EXPECT_TRUE(plugin_->initialize(rate));
    EXPECT_EQ(plugin_->sample_rate(), rate);
  }
}

// The one switch reaches every part with a vector path, and a rebuild for a new rate keeps it.
TEST_F(VornikelPluginTest, TheVectorPathReachesEveryPartAndOutlivesInitialize) {
  // Where SSE2 is the fastest path both rounds ask for the same one, and the test still holds.
  for (const drevolt::VectorPath path : {drevolt::VectorPath::kSse2, drevolt::fastest_vector_path()}) {
    SCOPED_TRACE(drevolt::vector_path_name(path));
    plugin_->set_vector_path(path);
    for (const float rate : {44100.0f, 96000.0f}) {
      // At 44100 nothing is rebuilt, so that round checks what set_vector_path itself reached; the
      // 96000 round then checks that the rebuilt parts were given the path again.
      if (rate != 44100.0f) plugin_->initialize(rate);
      const drevolt::OrganEngine& engine = plugin_->engine();
      EXPECT_EQ(engine.generator.vector_path(), path);
      EXPECT_EQ(engine.continental.manual.vector_path(), path);
      EXPECT_EQ(engine.compact.manual.vector_path(), path);
      EXPECT_EQ(engine.compact.bass.vector_path(), path);
      EXPECT_EQ(engine.compact.octave_filters().vector_path(), path);
      EXPECT_EQ(plugin_->fx_chain().reverb().room().vector_path, path);
      EXPECT_EQ(plugin_->fx_chain().reverb().hall().vector_path, path);
    }
  }
}

TEST_F(VornikelPluginTest, ProcessRestoresTheCallersFloatingPointMode) {
  const unsigned before = _mm_getcsr();
  run(16);
  // The whole MXCSR is compared, so the sticky exception flags must come back as they were, along
  // with the rounding and denormal modes.
  EXPECT_EQ(_mm_getcsr(), before);
}

}  // namespace
}  // namespace vornikel
