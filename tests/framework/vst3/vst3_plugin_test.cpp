// The VST3 adapter driven through its interfaces, with a product stand-in that records its calls.
#include "framework/vst3/vst3_plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <string>

#include "framework/logging/logger.h"
#include "framework/params/parameter_id.h"
#include "framework/vst3/vst3_factory.h"
#include "tests/framework/vst3/recording_plugin.h"
#include "tools/plugin-host/vst3/host_objects.h"
#include "tools/plugin-host/vst3/process_call.h"

namespace framework::vst3 {
namespace {

using Kind = HostNoteEvent::Kind;
using plugin_host::EventList;
using plugin_host::ParameterChanges;

// Returns the interface with the reference that the query added, which the caller must release. A
// refusal only records a failure, since EXPECT does not stop the test, so the caller may then be
// handed null.
template <typename Interface>
Interface* query(abi::FUnknown& object) {
  void* obj = nullptr;
  EXPECT_EQ(object.queryInterface(Interface::iid.data(), &obj), abi::kResultOk);
  return static_cast<Interface*>(obj);
}

// The result of the lookup is dereferenced without a check, so pass only a controller that has a
// proxy.
abi::ParamID proxy_id(abi::CtrlNumber controller) { return midi_proxies()[*proxy_for_controller(controller)].id; }

class Vst3PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    factory_ = new_factory(recording_descriptor());
    ASSERT_NE(factory_, nullptr);
    void* obj = nullptr;
    ASSERT_EQ(factory_->createInstance(recording_descriptor().vst3_class_id.data(), abi::IComponent::iid.data(), &obj),
              abi::kResultOk);
    component_ = static_cast<abi::IComponent*>(obj);
    processor_ = query<abi::IAudioProcessor>(*component_);
    controller_ = query<abi::IEditController>(*component_);
    plugin_ = RecordingPlugin::last();
    ASSERT_NE(plugin_, nullptr);
    ASSERT_EQ(component_->initialize(nullptr), abi::kResultOk);
  }
  void TearDown() override {
    // terminate runs while the references are still held. The component is released last, so its
    // count can be checked to reach 0: a test that leaks an interface reference fails here.
    component_->terminate();
    controller_->release();
    processor_->release();
    EXPECT_EQ(component_->release(), 0u);
    EXPECT_EQ(factory_->release(), 0u);
  }

  // Returns the adapter's answer instead of asserting, so that tests can also pass rates and
  // sample sizes that must be refused.
  abi::tresult setup(double rate, int32_t sample_size = abi::kSample32) {
    abi::ProcessSetup s{.processMode = 0, .symbolicSampleSize = sample_size, .maxSamplesPerBlock = 512,
                        .sampleRate = rate};
    return processor_->setupProcessing(s);
  }
  void start(double rate = 48000.0) {
    // The order matters: activation hands the set-up rate to the product's initialize, and
    // processing starts only on an active instance. A failed ASSERT leaves just this helper; the
    // test body goes on.
    ASSERT_EQ(setup(rate), abi::kResultOk);
    ASSERT_EQ(component_->setActive(1), abi::kResultOk);
    ASSERT_EQ(processor_->setProcessing(1), abi::kResultOk);
    // Tests count calls from here, whatever start-up may have recorded.
    plugin_->calls.clear();
  }
  abi::tresult process(int32_t frames, EventList* events = nullptr, ParameterChanges* changes = nullptr,
                       abi::ProcessContext* context = nullptr) {
    // The max keeps a negative count from turning into a huge size_t; the count itself is passed
    // on as given.
    left_.assign(static_cast<size_t>(std::max(frames, 0)), 0.0f);
    right_.assign(left_.size(), 0.0f);
    float* channels[2] = {left_.data(), right_.data()};
    return plugin_host::process_output_bus(*processor_, frames, channels, events, changes, context);
  }
  // Every event the plug-in received in this test, with its time in the host block.
  std::vector<HostNoteEvent> received() const {
    std::vector<HostNoteEvent> all;
    // Event times count from the start of their own call, so each is moved by the frames of the
    // calls before it: after calls of 37 and 3 frames, an event at 2 in the third lands at 42. The
    // sum runs over all recorded calls, so after two host blocks the times count from the start of
    // the first.
    uint32_t start = 0;
    for (const auto& call : plugin_->calls) {
      // Taken by value, so shifting the time leaves the recorded call as the plug-in saw it.
      for (HostNoteEvent e : call.events) {
        e.time += start;
        all.push_back(e);
      }
      start += call.frames;
    }
    return all;
  }

  abi::IPluginFactory* factory_ = nullptr;
  abi::IComponent* component_ = nullptr;
  abi::IAudioProcessor* processor_ = nullptr;
  abi::IEditController* controller_ = nullptr;
  RecordingPlugin* plugin_ = nullptr;
  // Output storage for `process`, resized and zeroed for each block.
  std::vector<float> left_, right_;
};

TEST_F(Vst3PluginTest, NoteEventsArriveAtTheirSampleOffsets) {
  start();
  EventList events;
  events.add_note_on(0, 60, 0.8f, 3);
  events.add_note_on(37, 64, 0.5f);
  events.add_note_off(37, 60, 0.25f);
  events.add_note_off(500, 64);  // past the block's end: its last sample
  ASSERT_EQ(process(64, &events), abi::kResultOk);
  const auto got = received();
  // A fatal check, because the loop below indexes `expected` by the size of `got`.
  ASSERT_EQ(got.size(), 4u);
  struct Expected {
    uint32_t time;
    Kind kind;
    int16_t key;
    float value;
  };
  // The two events at 37 keep the order of the list, with the note-on first, and 500 in a block of
  // 64 frames becomes 63. The last release was added without a velocity and arrives with 0.
  const Expected expected[] = {
      {0, Kind::NoteOn, 60, 0.8f},
      {37, Kind::NoteOn, 64, 0.5f},
      {37, Kind::NoteOff, 60, 0.25f},
      {63, Kind::NoteOff, 64, 0.0f},
  };
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].time, expected[i].time);
    EXPECT_EQ(got[i].kind, expected[i].kind);
    EXPECT_EQ(got[i].key, expected[i].key);
    EXPECT_FLOAT_EQ(got[i].value, expected[i].value);
  }
  EXPECT_EQ(got[0].channel, 3);
}

TEST_F(Vst3PluginTest, NotesOutsideTheKeyRangeOrOnAnotherBusAreDropped) {
  start();
  EventList events;
  // Keys run from 0 to 127: 128, -1 and 200 fall outside, for note-ons and note-offs alike, while
  // 127 below is the upper edge and passes.
  events.add_note_on(1, 128, 0.8f);
  events.add_note_on(2, -1, 0.8f);
  events.add_note_off(3, 200);
  // The pitch and velocity are good, which leaves bus index 1 as the reason to drop this event.
  abi::Event other_bus{};
  other_bus.busIndex = 1;
  other_bus.type = abi::Event::kNoteOnEvent;
  other_bus.noteOn.pitch = 60;
  other_bus.noteOn.velocity = 1.0f;
  events.addEvent(other_bus);
  events.add_note_on(4, 127, 0.8f);
  ASSERT_EQ(process(16, &events), abi::kResultOk);
  const auto got = received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].key, 127);
  EXPECT_EQ(got[0].time, 4u);
}

TEST_F(Vst3PluginTest, OutOfOrderHostTimesCountAsThePreviousTime) {
  start();
  EventList events;
  events.add_note_off(20, 60);
  events.add_note_on(5, 60, 1.0f);  // listed after the release: it must stay after it
  ASSERT_EQ(process(32, &events), abi::kResultOk);
  const auto got = received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, Kind::NoteOff);
  EXPECT_EQ(got[1].kind, Kind::NoteOn);
  // Time 5 is raised to 20, the time of the event listed before it. Sorting by time instead would
  // put the release of key 60 after the new note-on for the same key.
  EXPECT_EQ(got[1].time, 20u);
}

TEST_F(Vst3PluginTest, ProxyChangesBecomeTimedControllerEvents) {
  start();
  ParameterChanges changes;
  // Each change is an id, a sample offset and a normalized value. They are added out of time order
  // across ids, so the adapter has to merge them: the change at 0 is added fourth but must arrive
  // first.
  changes.add(proxy_id(64), 10, 1.0);
  changes.add(proxy_id(64), 30, 0.0);
  changes.add(proxy_id(123), 20, 1.0);
  changes.add(proxy_id(1), 0, 0.25);
  changes.add(proxy_id(abi::kPitchBend), 5, 0.5);
  changes.add(proxy_id(abi::kAfterTouch), 6, 0.75);
  EventList events;
  // Falls on the same sample as controller 64 going to 1, which tests how a tie between the two
  // lists is settled.
  events.add_note_on(10, 60, 1.0f);
  ASSERT_EQ(process(64, &events, &changes), abi::kResultOk);
  const auto got = received();
  struct Expected {
    uint32_t time;
    Kind kind;
    uint8_t controller;
    float value;
  };
  // At one sample, controllers come before notes.
  const Expected expected[] = {
      {0, Kind::Controller, 1, 0.25f},       {5, Kind::PitchBend, 0, 0.5f},    {6, Kind::ChannelPressure, 0, 0.75f},
      {10, Kind::Controller, 64, 1.0f},      {10, Kind::NoteOn, 0, 1.0f},      {20, Kind::Controller, 123, 1.0f},
      {30, Kind::Controller, 64, 0.0f},
  };
  ASSERT_EQ(got.size(), std::size(expected));
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].time, expected[i].time);
    EXPECT_EQ(got[i].kind, expected[i].kind);
    // The other kinds carry no controller number; the 0 in their rows fills the column and is not
    // compared.
    if (expected[i].kind == Kind::Controller) {
      EXPECT_EQ(got[i].controller, expected[i].controller);
    }
    EXPECT_FLOAT_EQ(got[i].value, expected[i].value);
  }
  // Controller events are notes to the splitter: they never cut the block.
  EXPECT_EQ(plugin_->calls.size(), 1u);
}

TEST_F(Vst3PluginTest, ZeroLengthBlockKeepsItsNotesForTheNextBlock) {
  start();
  EventList events;
  events.add_note_on(0, 60, 1.0f);
  ParameterChanges changes;
  changes.add(proxy_id(64), 0, 1.0);
  // A zero-length block still reaches the plug-in, as one call of 0 frames, but its events are
  // held back: no sample exists in it at which they could act.
  ASSERT_EQ(process(0, &events, &changes), abi::kResultOk);
  ASSERT_EQ(plugin_->calls.size(), 1u);
  EXPECT_EQ(plugin_->calls[0].frames, 0u);
  EXPECT_TRUE(plugin_->calls[0].events.empty());
  // This block brings no events of its own, so what arrives was carried over: the controller still
  // ahead of the note, both at the block's start.
  ASSERT_EQ(process(8), abi::kResultOk);
  const auto got = received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, Kind::Controller);
  EXPECT_EQ(got[1].kind, Kind::NoteOn);
  EXPECT_EQ(got[1].time, 0u);
}

TEST_F(Vst3PluginTest, TempoComesFromTheProcessContextWhenValid) {
  start();
  struct Case {
    const char* name;
    bool with_context;
    uint32_t state;
    double tempo;
    std::optional<double> expected;
  };
  // The flag and the value both have to be good. A tempo of 96 without the flag is ignored, and
  // the flag does not rescue NaN or zero: each of these reaches the product as no tempo.
  const Case cases[] = {
      {"valid tempo", true, abi::ProcessContext::kTempoValid, 96.0, 96.0},
      {"flag not set", true, 0, 96.0, std::nullopt},
      {"no context", false, 0, 0.0, std::nullopt},
      {"NaN tempo", true, abi::ProcessContext::kTempoValid, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {"zero tempo", true, abi::ProcessContext::kTempoValid, 0.0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases must go, so that calls[0] below belongs to this one.
    plugin_->calls.clear();
    abi::ProcessContext context{};
    context.state = c.state;
    context.tempo = c.tempo;
    ASSERT_EQ(process(4, nullptr, nullptr, c.with_context ? &context : nullptr), abi::kResultOk);
    ASSERT_EQ(plugin_->calls.size(), 1u);
    EXPECT_EQ(plugin_->calls[0].tempo_bpm, c.expected);
  }
}

// By the end of setActive(1) the product's initialize has run once, with the set-up rate, and
// nothing has reset it; setProcessing(1) does that. Switching processing or activation off causes
// neither call, which the unchanged counts show.
TEST_F(Vst3PluginTest, ActivationInitializesAtTheSetUpRateAndProcessingResets) {
  ASSERT_EQ(setup(96000.0), abi::kResultOk);
  EXPECT_EQ(plugin_->reset_count, 0);
  ASSERT_EQ(component_->setActive(1), abi::kResultOk);
  EXPECT_EQ(plugin_->initialize_rates, std::vector<float>{96000.0f});
  ASSERT_EQ(processor_->setProcessing(1), abi::kResultOk);
  EXPECT_EQ(plugin_->reset_count, 1);
  ASSERT_EQ(processor_->setProcessing(0), abi::kResultOk);
  EXPECT_EQ(plugin_->reset_count, 1);
  ASSERT_EQ(component_->setActive(0), abi::kResultOk);
  EXPECT_EQ(plugin_->initialize_rates.size(), 1u);
}

TEST_F(Vst3PluginTest, RefusedSetupKeepsTheRateOfTheLastGoodOne) {
  ASSERT_EQ(setup(48000.0), abi::kResultOk);
  // Each refused call is wrong in one way: a zero rate with a good sample size, then a good rate
  // with 64-bit samples. Storing 44100 before checking the sample size would show up in the
  // activation below.
  EXPECT_NE(setup(0.0), abi::kResultOk);
  EXPECT_NE(setup(44100.0, abi::kSample64), abi::kResultOk);
  ASSERT_EQ(component_->setActive(1), abi::kResultOk);
  EXPECT_EQ(plugin_->initialize_rates, std::vector<float>{48000.0f});
}

TEST_F(Vst3PluginTest, ActivationFailsWhenInitializeRefusesOrThrows) {
  ASSERT_EQ(setup(48000.0), abi::kResultOk);
  // A throw has to come back as a result code just like a refusal; the exception must not leave
  // setActive.
  for (auto result : {RecordingPlugin::InitializeResult::Refuse, RecordingPlugin::InitializeResult::Throw}) {
    SCOPED_TRACE(static_cast<int>(result));
    plugin_->initialize_result = result;
    EXPECT_NE(component_->setActive(1), abi::kResultOk);
  }
  plugin_->initialize_result = RecordingPlugin::InitializeResult::Accept;
  EXPECT_EQ(component_->setActive(1), abi::kResultOk);
  EXPECT_EQ(plugin_->initialize_rates.size(), 3u);
}

TEST_F(Vst3PluginTest, BadBlocksAreRefusedWithoutReachingThePlugin) {
  start();
  // Filled by hand, because the `process` helper has no choice of sample size. The first block has
  // a good length but 64-bit samples, the second has 32-bit samples but a length of -1.
  abi::ProcessData data{};
  data.symbolicSampleSize = abi::kSample64;
  data.numSamples = 16;
  EXPECT_NE(processor_->process(data), abi::kResultOk);
  data.symbolicSampleSize = abi::kSample32;
  data.numSamples = -1;
  EXPECT_NE(processor_->process(data), abi::kResultOk);
  EXPECT_TRUE(plugin_->calls.empty());
}

TEST_F(Vst3PluginTest, MissingOrNullOutputBuffersGiveTheProductNoChannels) {
  start();
  // The first block has a bus that claims two channels whose pointers are both null; the second
  // has no bus at all. Both still succeed and reach the plug-in with all 8 frames, but with a
  // channel count of 0, so it is given no null pointer to write to.
  float* null_channels[2] = {nullptr, nullptr};
  abi::AudioBusBuffers output{};
  output.numChannels = 2;
  output.channelBuffers32 = null_channels;
  abi::ProcessData data{};
  data.symbolicSampleSize = abi::kSample32;
  data.numSamples = 8;
  data.numOutputs = 1;
  data.outputs = &output;
  ASSERT_EQ(processor_->process(data), abi::kResultOk);
  data.numOutputs = 0;
  data.outputs = nullptr;
  ASSERT_EQ(processor_->process(data), abi::kResultOk);
  ASSERT_EQ(plugin_->calls.size(), 2u);
  for (const auto& call : plugin_->calls) {
    EXPECT_EQ(call.frames, 8u);
    EXPECT_EQ(call.channel_count, 0u);
  }
}

TEST_F(Vst3PluginTest, ProxiesFollowTheProductsParametersHiddenUnautomatableAndKeepTheirValue) {
  const auto product_count = static_cast<int32_t>(RecordingPlugin::last()->params.list_parameters().size());
  ASSERT_EQ(controller_->getParameterCount(), product_count + static_cast<int32_t>(kMidiProxyCount));
  // The product's own parameters take indices 0 to product_count - 1, and the proxies take the
  // rest.
  for (int32_t i = product_count; i < controller_->getParameterCount(); ++i) {
    SCOPED_TRACE(i);
    abi::ParameterInfo info{};
    ASSERT_EQ(controller_->getParameterInfo(i, info), abi::kResultOk);
    // Compared for equality rather than by testing a bit: any further flag, such as one for
    // automation, would fail here.
    EXPECT_EQ(info.flags, abi::ParameterInfo::kIsHidden);
    EXPECT_EQ(controller_->getParamNormalized(info.id), info.defaultNormalizedValue);
  }
  abi::ParameterInfo info{};
  // The count itself is the first index past the end.
  EXPECT_NE(controller_->getParameterInfo(controller_->getParameterCount(), info), abi::kResultOk);
  const abi::ParamID sustain = proxy_id(64);
  EXPECT_EQ(controller_->setParamNormalized(sustain, 1.0), abi::kResultOk);
  EXPECT_EQ(controller_->getParamNormalized(sustain), 1.0);
  // NaN has to be turned away before it is stored; the value read next must still be the earlier
  // 1.
  EXPECT_NE(controller_->setParamNormalized(sustain, std::numeric_limits<double>::quiet_NaN()), abi::kResultOk);
  EXPECT_EQ(controller_->getParamNormalized(sustain), 1.0);
  // An id that belongs to neither a parameter nor a proxy.
  EXPECT_NE(controller_->setParamNormalized(12345, 0.5), abi::kResultOk);
}

abi::ParamID gain_id() { return numeric_parameter_id("gain"); }

TEST_F(Vst3PluginTest, ParameterChangeAtOffset37ActsFromSample37) {
  start();
  ParameterChanges changes;
  // Normalized 0.75 of the fake's skewed 0..4 gain (k 0.5) is 4 * 0.75^2 = 2.25.
  changes.add(gain_id(), 37, 0.75);
  changes.add(12345, 40, 0.5);  // unknown: cuts, changes nothing
  ASSERT_EQ(process(64, nullptr, &changes), abi::kResultOk);
  // The changes at 37 and 40 cut 64 frames into calls of 37, 3 and 24. The first still sees the
  // starting gain of 1, and the second begins with the new value already in place.
  ASSERT_EQ(plugin_->calls.size(), 3u);
  EXPECT_EQ(plugin_->calls[0].frames, 37u);
  EXPECT_EQ(plugin_->calls[0].gain, 1.0f);
  EXPECT_EQ(plugin_->calls[1].frames, 3u);
  EXPECT_FLOAT_EQ(plugin_->calls[1].gain, 2.25f);
  // The value set through the process call is also the one the controller reports.
  EXPECT_FLOAT_EQ(static_cast<float>(controller_->getParamNormalized(gain_id())), 0.75f);
}

TEST_F(Vst3PluginTest, SetParamNormalizedWithoutProcessClampsAndTellsTheProduct) {
  // Finite values out of range are clamped, not refused: 1.5 becomes 1, which is 4 in plain units,
  // the top of the gain's range.
  EXPECT_EQ(controller_->setParamNormalized(gain_id(), 1.5), abi::kResultOk);
  EXPECT_EQ(controller_->getParamNormalized(gain_id()), 1.0);
  EXPECT_EQ(plugin_->params.gain.plain(), 4.0f);
  EXPECT_EQ(plugin_->parameter_changes, 1);
  // Infinity is refused instead of clamped, and the product is not told of a change that did not
  // take place.
  EXPECT_NE(controller_->setParamNormalized(gain_id(), std::numeric_limits<double>::infinity()), abi::kResultOk);
  EXPECT_EQ(plugin_->parameter_changes, 1);
  EXPECT_TRUE(plugin_->calls.empty());
}

// The host that loads a state reads the values again itself: the load never calls back into it.
TEST_F(Vst3PluginTest, StateLoadWithoutProcessTellsTheProductAndLeavesTheHostAlone) {
  plugin_host::ComponentHandler handler;
  ASSERT_EQ(controller_->setComponentHandler(&handler), abi::kResultOk);
  plugin_->params.octave.set_plain(-2.0f);
  plugin_host::MemoryStream saved;
  ASSERT_EQ(component_->getState(&saved), abi::kResultOk);
  // Moves the value away from the saved -2, so that the load has something visible to restore.
  plugin_->params.octave.set_plain(1.0f);
  plugin_host::MemoryStream stream(saved.bytes());
  ASSERT_EQ(component_->setState(&stream), abi::kResultOk);
  EXPECT_EQ(plugin_->params.octave.plain(), -2.0f);
  // Setting the value directly above does not notify the product, so the count of 1 is the load's
  // own.
  EXPECT_EQ(plugin_->parameter_changes, 1);
  EXPECT_TRUE(handler.restarts.empty());
  EXPECT_TRUE(plugin_->calls.empty());
  // The handler lives on this test's stack and is gone before TearDown calls terminate, so the
  // adapter has to drop its reference here.
  ASSERT_EQ(controller_->setComponentHandler(nullptr), abi::kResultOk);
}

// A host that holds its own (non-recursive) lock around a state load and takes the same lock in
// restartComponent. A call back from inside the load would deadlock such a host; this double
// tries the lock instead and counts the call that would have hung.
class LockingComponentHandler final : public plugin_host::HostObject<abi::IComponentHandler> {
 public:
  abi::tresult beginEdit(abi::ParamID) noexcept override { return abi::kResultOk; }
  abi::tresult performEdit(abi::ParamID, abi::ParamValue) noexcept override { return abi::kResultOk; }
  abi::tresult endEdit(abi::ParamID) noexcept override { return abi::kResultOk; }
  abi::tresult restartComponent(int32_t) noexcept override {
    if (!process_lock.try_lock()) {
      ++deadlocked_calls;
      return abi::kResultFalse;
    }
    process_lock.unlock();
    return abi::kResultOk;
  }

  // Held by the test around each load, in the role of the host's own lock.
  std::mutex process_lock;
  int deadlocked_calls = 0;
};

TEST_F(Vst3PluginTest, StateLoadsUnderTheHostsLockDoNotCallBackIntoIt) {
  LockingComponentHandler handler;
  ASSERT_EQ(controller_->setComponentHandler(&handler), abi::kResultOk);
  plugin_->params.octave.set_plain(-2.0f);
  plugin_host::MemoryStream saved;
  ASSERT_EQ(component_->getState(&saved), abi::kResultOk);
  const abi::ParamID octave = numeric_parameter_id("octave");
  // Read while octave is still -2: the normalized value that each load has to bring back.
  const abi::ParamValue saved_octave = controller_->getParamNormalized(octave);
  // A state can come in through the component or through the controller. Both take the same saved
  // bytes and must pass the same checks.
  const std::pair<const char*, std::function<abi::tresult(abi::IBStream*)>> loads[] = {
      {"setState", [&](abi::IBStream* s) { return component_->setState(s); }},
      {"setComponentState", [&](abi::IBStream* s) { return controller_->setComponentState(s); }}};
  for (const auto& [name, load] : loads) {
    SCOPED_TRACE(name);
    // Without this, the second load would find the value already restored by the first and could
    // pass without doing anything.
    plugin_->params.octave.set_plain(1.0f);
    plugin_host::MemoryStream stream(saved.bytes());
    {
      // The inner block ends the lock with the load, before the checks run.
      const std::lock_guard<std::mutex> held(handler.process_lock);
      ASSERT_EQ(load(&stream), abi::kResultOk);
    }
    EXPECT_EQ(handler.deadlocked_calls, 0);
    EXPECT_EQ(controller_->getParamNormalized(octave), saved_octave);
    EXPECT_EQ(plugin_->params.octave.plain(), -2.0f);
  }
  ASSERT_EQ(controller_->setComponentHandler(nullptr), abi::kResultOk);
}

TEST_F(Vst3PluginTest, ControllerStateIsEmptyAndNullStreamsAreRefused) {
  plugin_host::MemoryStream stream;
  EXPECT_EQ(controller_->getState(&stream), abi::kResultOk);
  EXPECT_TRUE(stream.bytes().empty());
  // The stream is still empty, and setState has to accept that, since it is what getState writes.
  EXPECT_EQ(controller_->setState(&stream), abi::kResultOk);
  EXPECT_NE(controller_->getState(nullptr), abi::kResultOk);
  EXPECT_NE(controller_->setState(nullptr), abi::kResultOk);
  EXPECT_NE(component_->getState(nullptr), abi::kResultOk);
  EXPECT_NE(component_->setState(nullptr), abi::kResultOk);
  EXPECT_NE(controller_->setComponentState(nullptr), abi::kResultOk);
  // The one reference left is the stream's own: no call above kept another.
  EXPECT_EQ(stream.references(), 1u);
}

TEST_F(Vst3PluginTest, EveryInterfaceReferenceIsGivenBack) {
  const abi::Uid interfaces[] = {abi::FUnknown::iid,          abi::IPluginBase::iid,      abi::IComponent::iid,
                                 abi::IAudioProcessor::iid,   abi::IEditController::iid,  abi::IUnitInfo::iid,
                                 abi::INoteExpressionController::iid, abi::IMidiMapping::iid};
  // Each query adds a reference that is given back at once. One that added too many or none would
  // shift the count checked below.
  for (const abi::Uid& iid : interfaces) {
    void* obj = nullptr;
    ASSERT_EQ(component_->queryInterface(iid.data(), &obj), abi::kResultOk);
    static_cast<abi::FUnknown*>(obj)->release();
  }
  // Starts out non-null, so that the null check below shows that a failed query clears the
  // pointer.
  void* obj = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(component_->queryInterface(abi::make_uid(9, 9, 9, 9).data(), &obj), abi::kNoInterface);
  EXPECT_EQ(obj, nullptr);
  // Three references: the fixture's component, processor and controller.
  EXPECT_EQ(component_->addRef(), 4u);
  // Undoes the addRef that served to read the count, so TearDown still finds three references.
  EXPECT_EQ(component_->release(), 3u);

  plugin_host::ComponentHandler handler;
  ASSERT_EQ(controller_->setComponentHandler(&handler), abi::kResultOk);
  EXPECT_EQ(handler.references(), 2u);
  // Setting the handler that is already set must neither add a second reference nor lose the
  // first.
  ASSERT_EQ(controller_->setComponentHandler(&handler), abi::kResultOk);
  EXPECT_EQ(handler.references(), 2u);
  // terminate gives the handler back, so this test needs no reset to null. TearDown calls
  // terminate a second time, and the instance has to bear that.
  component_->terminate();
  EXPECT_EQ(handler.references(), 1u);
}

TEST_F(Vst3PluginTest, EachBadCallIsRefusedWithOneLogLine) {
  std::vector<std::string> lines;
  // Keeps only lines from "vst3" at Warn or above, so that other logging cannot disturb the
  // counts. The sink writes to `lines` by reference and is therefore replaced with an empty one
  // before that vector goes out of scope.
  log::set_test_sink([&lines](log::Level level, std::string_view target, std::string_view message) {
    if (level >= log::Level::Warn && target == "vst3") lines.emplace_back(message);
  });
  auto* units = query<abi::IUnitInfo>(*component_);
  auto* expressions = query<abi::INoteExpressionController>(*component_);
  // Out parameters shared by the cases below; their contents are not read.
  abi::BusInfo bus{};
  abi::ParameterInfo info{};
  abi::UnitInfo unit{};
  abi::ProgramListInfo list{};
  abi::String128 text{};
  abi::UnitID unit_id = 0;
  abi::SpeakerArrangement arrangement = 0;
  struct Case {
    const char* name;
    std::function<abi::tresult()> call;
  };
  // Held as lambdas, so that each call runs inside the loop after `lines` has been cleared and its
  // log line counts for its own case.
  const Case cases[] = {
      {"query with null out", [&] { return component_->queryInterface(abi::IComponent::iid.data(), nullptr); }},
      {"bus info of an event output", [&] { return component_->getBusInfo(abi::kEvent, abi::kOutput, 0, bus); }},
      {"activate audio input", [&] { return component_->activateBus(abi::kAudio, abi::kInput, 0, 1); }},
      {"component state to null", [&] { return component_->getState(nullptr); }},
      {"arrangement of input 0", [&] { return processor_->getBusArrangement(abi::kInput, 0, arrangement); }},
      {"64-bit set-up", [&] { return setup(48000.0, abi::kSample64); }},
      {"parameter index -1", [&] { return controller_->getParameterInfo(-1, info); }},
      {"text of an unknown id", [&] { return controller_->getParamStringByValue(7, 0.5, text); }},
      {"unit past the last", [&] { return units->getUnitInfo(units->getUnitCount(), unit); }},
      {"program list 0", [&] { return units->getProgramListInfo(0, list); }},
      {"unit of event output", [&] { return units->getUnitByBus(abi::kEvent, abi::kOutput, 0, 0, unit_id); }},
      {"note expression 0", [&] { return expressions->getNoteExpressionStringByValue(0, 0, 0, 0.5, text); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    EXPECT_NE(c.call(), abi::kResultOk);
    EXPECT_EQ(lines.size(), 1u);
  }
  log::set_test_sink({});
  // Both queries added a reference, and TearDown expects the component's count to reach 0.
  units->release();
  expressions->release();
}

}  // namespace
}  // namespace framework::vst3
