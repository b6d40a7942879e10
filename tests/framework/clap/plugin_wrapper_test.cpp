/*
 * Drives a CLAP plugin through its C function table, as a host would, and checks what a fake
 * product behind it gets to see. A test brings an instance up through create, init, activate and
 * start_processing, queues events, runs blocks through the fixture's process(), and then looks at
 * return values and output buffers. Two recorders complete the picture: product_record() holds
 * what reached the product and is shared by the whole program, so it is reset before each fixture
 * test, while LogRecorder::take() hands over the logged lines and empties itself. Main-thread
 * calls log their refusals at once; audio-thread calls are only counted and reported at
 * deactivate.
 */
#include "framework/clap/plugin_wrapper.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/clap/abi/audio_ports.h"
#include "framework/clap/abi/latency.h"
#include "framework/clap/abi/note_ports.h"
#include "framework/clap/abi/params.h"
#include "framework/clap/abi/state.h"
#include "framework/clap/abi/voice_info.h"
#include "framework/clap/plugin_factory.h"
#include "tests/framework/clap/fake_product.h"
#include "framework/params/parameter_id.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/streams.h"

namespace framework::clap {
namespace {

using testing::FakeHost;
using testing::LogRecorder;
using testing::ProductRecord;
using testing::product_record;
using plugin_host::ClapEventList;
using plugin_host::midi_event;
using plugin_host::note_event;

// Also the size of each fixture buffer, so no test may process a longer block, although
// processing() activates for up to 4096 frames.
constexpr uint32_t kFrames = 64;

// One instance of the fake product behind the adapter, and the host's buffers for its output.
class ClapWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override { product_record() = ProductRecord{}; }
  // Destroys whatever create() left in plugin_, while the host, log and factory members still
  // exist. A test that destroys the instance itself must set plugin_ to null, or it would be
  // destroyed twice.
  void TearDown() override {
    if (plugin_ != nullptr) plugin_->destroy(plugin_);
  }

  // Stops short of init, for tests that look at the state before it.
  const clap_plugin* create() {
    plugin_ = factory_.abi()->create_plugin(factory_.abi(), &host_.abi, fake_descriptor_id());
    return plugin_;
  }
  const clap_plugin* create_and_init() {
    create();
    EXPECT_TRUE(plugin_->init(plugin_));
    return plugin_;
  }
  // Brings the instance to the point where process() is accepted. Main-thread and audio-thread
  // entry points all run on the test's own thread here.
  const clap_plugin* processing() {
    create_and_init();
    EXPECT_TRUE(plugin_->activate(plugin_, 48000.0, 1, 4096));
    EXPECT_TRUE(plugin_->start_processing(plugin_));
    return plugin_;
  }
  static const char* fake_descriptor_id() { return "org.example.fake"; }

  // Runs one block with the queued events and one output port. The frame count must not exceed
  // kFrames and the channel count must not exceed 2, since only two buffers stand behind the
  // pointers.
  clap_process_status process(uint32_t frames, uint32_t channel_count = 2,
                              const clap_event_transport* transport = nullptr) {
    // The fake product writes 0.25, so a sample still at -1 afterwards was not touched.
    for (auto& channel : buffers_) channel.fill(-1.0f);
    std::array<float*, 2> pointers = {buffers_[0].data(), buffers_[1].data()};
    // Every mask bit starts set, so a mask of zero after the call proves that it was cleared
    // during the call.
    clap_audio_buffer output{.data32 = pointers.data(), .data64 = nullptr, .channel_count = channel_count,
                             .latency = 0, .constant_mask = ~uint64_t{0}};
    const clap_process call{.steady_time = -1, .frames_count = frames, .transport = transport,
                            .audio_inputs = nullptr, .audio_outputs = &output, .audio_inputs_count = 0,
                            .audio_outputs_count = 1, .in_events = events_.abi(), .out_events = nullptr};
    const clap_process_status status = plugin_->process(plugin_, &call);
    last_constant_mask_ = output.constant_mask;
    // Events are handed over once. Anything the product receives in a later block without a new
    // add() was held back behind the adapter.
    events_.clear();
    return status;
  }

  PluginFactory factory_{testing::fake_descriptor()};
  FakeHost host_;
  LogRecorder log_;
  ClapEventList events_;
  const clap_plugin* plugin_ = nullptr;
  std::array<std::array<float, kFrames>, 2> buffers_{};
  uint64_t last_constant_mask_ = 0;
};

TEST_F(ClapWrapperTest, ActivationRefusesRatesThatAreNotFinitePositiveFloats) {
  create_and_init();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The last two are finite and positive as doubles but not as floats: 1e300 is beyond the float
  // range and 1e-60 rounds to 0.
  for (double rate : {0.0, -0.0, -44100.0, nan, inf, -inf, 1e300, 1e-60}) {
    SCOPED_TRACE(rate);
    EXPECT_FALSE(plugin_->activate(plugin_, rate, 1, 512));
    EXPECT_EQ(log_.take().size(), 1u) << "one line per refused call";
  }
  EXPECT_TRUE(product_record().initialized_rates.empty()) << "the product never saw a refused rate";
  EXPECT_FALSE(plugin_->start_processing(plugin_)) << "still inactive";
  // A refusal must not spoil the instance: the next valid rate still activates it, and it is the
  // only one the product recorded.
  EXPECT_TRUE(plugin_->activate(plugin_, 44100.0, 1, 512));
  EXPECT_EQ(product_record().initialized_rates, std::vector<float>{44100.0f});
}

TEST_F(ClapWrapperTest, ActivationFailsWhenTheProductCannotBeBuiltAndLeavesItInactive) {
  create_and_init();
  // Succeeds once first, so the failures below hit an instance that has already been through a
  // full activate and deactivate.
  ASSERT_TRUE(plugin_->activate(plugin_, 44100.0, 1, 512));
  plugin_->deactivate(plugin_);
  using OnInitialize = ProductRecord::OnInitialize;
  for (OnInitialize failure : {OnInitialize::Refuse, OnInitialize::Throw}) {
    SCOPED_TRACE(failure == OnInitialize::Throw ? "throws bad_alloc" : "returns false");
    product_record().on_initialize = failure;
    // 1e9 fits a float, so it passes the rate check and the failure comes from the product itself.
    EXPECT_FALSE(plugin_->activate(plugin_, 1e9, 1, 512));
    EXPECT_EQ(log_.take().size(), 1u);
    EXPECT_FALSE(plugin_->start_processing(plugin_));
    plugin_->deactivate(plugin_);
    // Comparing the whole list also shows that the refused start_processing wrote no line of its
    // own.
    EXPECT_EQ(log_.take(), std::vector<std::string>{"deactivate: not active"});
  }
  product_record().on_initialize = OnInitialize::Accept;
  EXPECT_TRUE(plugin_->activate(plugin_, 96000.0, 1, 512));
  // The 1e9 attempts are absent: only initializations that the product accepted appear here.
  EXPECT_EQ(product_record().initialized_rates, (std::vector<float>{44100.0f, 96000.0f}));
}

TEST_F(ClapWrapperTest, InitFailsWhenTheProductCannotBeCreated) {
  product_record().creation_throws = true;
  // Creating the instance still works; the product's exception surfaces at init as a false return
  // and one log line, and does not cross the C interface.
  create();
  EXPECT_FALSE(plugin_->init(plugin_));
  EXPECT_EQ(log_.take().size(), 1u);
  EXPECT_FALSE(plugin_->activate(plugin_, 48000.0, 1, 512));
}

TEST_F(ClapWrapperTest, CallsOutOfLifecycleOrderAreRefusedAndReported) {
  create();
  EXPECT_FALSE(plugin_->activate(plugin_, 48000.0, 1, 512)) << "before init";
  EXPECT_EQ(log_.take().size(), 1u);
  ASSERT_TRUE(plugin_->init(plugin_));
  EXPECT_FALSE(plugin_->init(plugin_));
  EXPECT_EQ(log_.take().size(), 1u);
  ASSERT_TRUE(plugin_->activate(plugin_, 48000.0, 1, 512));
  EXPECT_FALSE(plugin_->activate(plugin_, 48000.0, 1, 512)) << "twice";
  EXPECT_EQ(log_.take().size(), 1u);

  // The instance is active but not started, so the block must stop at the adapter and leave the
  // product's call list empty.
  EXPECT_EQ(process(kFrames), CLAP_PROCESS_ERROR) << "before start_processing";
  EXPECT_TRUE(product_record().calls.empty());
  ASSERT_TRUE(plugin_->start_processing(plugin_));
  EXPECT_EQ(product_record().resets, 1) << "start_processing resets the product";
  EXPECT_FALSE(plugin_->start_processing(plugin_));
  // A null process struct counts as malformed even while processing is running.
  EXPECT_EQ(plugin_->process(plugin_, nullptr), CLAP_PROCESS_ERROR);
  EXPECT_TRUE(log_.take().empty()) << "the audio thread only counts";
  plugin_->stop_processing(plugin_);
  plugin_->deactivate(plugin_);
  // The three are process before start_processing, the second start_processing, and process with a
  // null struct. They are reported together at deactivate.
  EXPECT_EQ(log_.take(), std::vector<std::string>{"3 audio-thread calls were out of order or malformed"});
}

TEST_F(ClapWrapperTest, ProcessDeliversNotesAndMidiTimedAndDropsMalformedOnes) {
  processing();
  events_.add(note_event(CLAP_EVENT_NOTE_ON, 0, 60, 0.5));
  events_.add(note_event(CLAP_EVENT_NOTE_ON, 10, 200, 0.5));  // key out of range
  events_.add(midi_event(20, 0x45, 60, 0));                   // no status byte
  events_.add(midi_event(37, 0x90, 64, 127));
  // Unlike the two malformed events, this one is kept: a key of -1 is CLAP's wildcard, and a late
  // time is pulled back into the block.
  events_.add(note_event(CLAP_EVENT_NOTE_OFF, 500, -1, 0.0));  // past the end, no key
  ASSERT_EQ(process(kFrames), CLAP_PROCESS_CONTINUE);
  ASSERT_EQ(product_record().calls.size(), 1u);
  const ProductRecord::Call& call = product_record().calls[0];
  EXPECT_EQ(call.frames, kFrames);
  EXPECT_EQ(call.channel_count, 2u);
  // Five events went in and two were dropped, which leaves the note on, the MIDI note and the note
  // off, in that order.
  ASSERT_EQ(call.events.size(), 3u);
  EXPECT_EQ(call.events[0].kind, HostNoteEvent::Kind::NoteOn);
  EXPECT_EQ(call.events[0].key, 60);
  EXPECT_EQ(call.events[0].time, 0u);
  EXPECT_EQ(call.events[1].key, 64);
  EXPECT_EQ(call.events[1].time, 37u);
  // MIDI velocity 127 is the top of its range and maps to 1.0.
  EXPECT_EQ(call.events[1].value, 1.0f);
  EXPECT_EQ(call.events[2].kind, HostNoteEvent::Kind::NoteOff);
  EXPECT_EQ(call.events[2].key, HostNoteEvent::kNoKey);
  // Time 500 lies outside a 64-frame block, so it becomes 63, the last valid sample.
  EXPECT_EQ(call.events[2].time, kFrames - 1);
  EXPECT_EQ(buffers_[1][kFrames - 1], 0.25f) << "the product wrote the host's buffer";
  // process() passed in a mask with all bits set, so zero means that no channel is still declared
  // constant.
  EXPECT_EQ(last_constant_mask_, 0u);
  plugin_->stop_processing(plugin_);
  plugin_->deactivate(plugin_);
  EXPECT_EQ(log_.take(), std::vector<std::string>{"2 malformed events dropped"});
}

TEST_F(ClapWrapperTest, NotesOfAZeroLengthBlockArriveAtTheStartOfTheNext) {
  processing();
  // Time 3 has no place in a block of 0 frames. The event is held back and delivered at time 0 of
  // the next block, so a note off is not lost and no note hangs.
  events_.add(note_event(CLAP_EVENT_NOTE_OFF, 3, 60, 0.0));
  ASSERT_EQ(process(0), CLAP_PROCESS_CONTINUE);
  ASSERT_EQ(product_record().calls.size(), 1u);
  EXPECT_EQ(product_record().calls[0].frames, 0u);
  EXPECT_TRUE(product_record().calls[0].events.empty());
  ASSERT_EQ(process(kFrames), CLAP_PROCESS_CONTINUE);
  // process() emptied the event list after the first call, so this event can only come from what
  // was held back.
  ASSERT_EQ(product_record().calls[1].events.size(), 1u);
  EXPECT_EQ(product_record().calls[1].events[0].key, 60);
  EXPECT_EQ(product_record().calls[1].events[0].time, 0u);
}

TEST_F(ClapWrapperTest, OutputChannelCountsReachTheProductAndNullBuffersAreRefused) {
  processing();
  for (uint32_t channels : {0u, 1u, 2u}) {
    SCOPED_TRACE(channels);
    ASSERT_EQ(process(kFrames, channels), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ(product_record().calls.back().channel_count, channels);
    // Channel 1 is written only when the host offers two channels. With 0 or 1 it keeps the -1
    // that process() filled in.
    EXPECT_EQ(buffers_[1][0], channels == 2 ? 0.25f : -1.0f);
  }
  const size_t calls = product_record().calls.size();
  // Built by hand because process() always supplies channel pointers. This buffer claims two
  // channels but has no data for them.
  clap_audio_buffer output{.data32 = nullptr, .data64 = nullptr, .channel_count = 2, .latency = 0, .constant_mask = 0};
  const clap_process call{.steady_time = -1, .frames_count = kFrames, .transport = nullptr, .audio_inputs = nullptr,
                          .audio_outputs = &output, .audio_inputs_count = 0, .audio_outputs_count = 1,
                          .in_events = events_.abi(), .out_events = nullptr};
  EXPECT_EQ(plugin_->process(plugin_, &call), CLAP_PROCESS_ERROR);
  // The refusal comes before the product is called, so the count does not move.
  EXPECT_EQ(product_record().calls.size(), calls);
}

TEST_F(ClapWrapperTest, TransportTempoReachesTheProductWhenTheHostHasOne) {
  processing();
  clap_event_transport transport = plugin_host::transport_event(0, 133.0);
  process(kFrames, 2, &transport);
  // The tempo field still holds 133, but without its flag it does not count. A host that sends no
  // transport at all must give the same result: no tempo.
  transport.flags = 0;
  process(kFrames, 2, &transport);
  process(kFrames, 2, nullptr);
  ASSERT_EQ(product_record().calls.size(), 3u);
  EXPECT_EQ(product_record().calls[0].tempo_bpm, 133.0);
  EXPECT_FALSE(product_record().calls[1].tempo_bpm.has_value());
  EXPECT_FALSE(product_record().calls[2].tempo_bpm.has_value());
}

TEST_F(ClapWrapperTest, OffersPortsLatencyParamsAndStateOnly) {
  create_and_init();
  for (const char* id : {CLAP_EXT_AUDIO_PORTS, CLAP_EXT_NOTE_PORTS, "clap.params", "clap.state"}) {
    SCOPED_TRACE(id);
    EXPECT_NE(plugin_->get_extension(plugin_, id), nullptr);
  }
  const auto* latency = static_cast<const clap_plugin_latency*>(plugin_->get_extension(plugin_, CLAP_EXT_LATENCY));
  ASSERT_NE(latency, nullptr);
  EXPECT_EQ(latency->get(plugin_), 0u);
  // The id with ".x" appended shows that ids are compared whole and not by prefix.
  for (const char* id : {CLAP_EXT_VOICE_INFO, "clap.gui", "clap.audio-ports.x", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(plugin_->get_extension(plugin_, id), nullptr);
  }
  // Asking for an unsupported extension is a normal question and logs nothing; a null id is a
  // misuse and logs one line.
  EXPECT_TRUE(log_.take().empty());
  EXPECT_EQ(plugin_->get_extension(plugin_, nullptr), nullptr);
  EXPECT_EQ(log_.take().size(), 1u);
}

TEST_F(ClapWrapperTest, PortQueriesOutsideThePortsAreRefused) {
  create_and_init();
  const auto* audio =
      static_cast<const clap_plugin_audio_ports*>(plugin_->get_extension(plugin_, CLAP_EXT_AUDIO_PORTS));
  const auto* notes =
      static_cast<const clap_plugin_note_ports*>(plugin_->get_extension(plugin_, CLAP_EXT_NOTE_PORTS));
  clap_audio_port_info audio_info{};
  clap_note_port_info note_info{};
  // The five refused queries are an audio input, a second audio output, a null result pointer, a
  // note output and a second note input. Each logs one line.
  EXPECT_FALSE(audio->get(plugin_, 0, true, &audio_info));
  EXPECT_FALSE(audio->get(plugin_, 1, false, &audio_info));
  EXPECT_FALSE(audio->get(plugin_, 0, false, nullptr));
  EXPECT_FALSE(notes->get(plugin_, 0, false, &note_info));
  EXPECT_FALSE(notes->get(plugin_, 1, true, &note_info));
  EXPECT_EQ(log_.take().size(), 5u);
  ASSERT_TRUE(notes->get(plugin_, 0, true, &note_info));
  EXPECT_STREQ(note_info.name, "Notes In") << "the name comes from the descriptor";
}

TEST_F(ClapWrapperTest, EntryPointsWithANullPluginFailAndLogOnce) {
  create_and_init();
  // The copy keeps the function pointers but loses its instance, so every entry point must cope
  // without one. The real plugin_ is unaffected and is still destroyed in TearDown.
  clap_plugin stray = *plugin_;
  stray.plugin_data = nullptr;
  EXPECT_FALSE(stray.activate(&stray, 48000.0, 1, 512));
  EXPECT_EQ(stray.get_extension(&stray, CLAP_EXT_AUDIO_PORTS), nullptr);
  stray.deactivate(&stray);
  stray.destroy(&stray);
  // One line for each main-thread call: activate, get_extension, deactivate and destroy.
  EXPECT_EQ(log_.take().size(), 4u);
  EXPECT_EQ(stray.process(&stray, nullptr), CLAP_PROCESS_ERROR);
  EXPECT_TRUE(log_.take().empty()) << "the audio thread logs at trace only";
}

TEST_F(ClapWrapperTest, DestroyWhileActiveDeactivatesFirst) {
  processing();
  // Neither stop_processing nor deactivate came first, so destroy has to shut the running instance
  // down itself.
  plugin_->destroy(plugin_);
  plugin_ = nullptr;
  EXPECT_EQ(log_.take(), std::vector<std::string>{"destroy: called while active; deactivating first"});
}

#ifndef NDEBUG
TEST_F(ClapWrapperTest, DebugBuildsAskTheHostWhichThreadEachEntryPointRunsOn) {
  // Set before processing(), because the question asked during init is part of the count below.
  host_.offer_thread_check = true;
  processing();
  process(kFrames);
  plugin_->stop_processing(plugin_);
  const auto* ports = static_cast<const clap_plugin_note_ports*>(plugin_->get_extension(plugin_, CLAP_EXT_NOTE_PORTS));
  // Called only for the thread question it triggers; the returned count does not matter.
  ports->count(plugin_, true);
  plugin_->deactivate(plugin_);
  // The get_extension call above is not among the four, so it asks no question.
  EXPECT_EQ(host_.main_thread_questions, 4) << "init, activate, note_ports.count, deactivate";
  EXPECT_EQ(host_.audio_thread_questions, 3) << "start_processing, process, stop_processing";
}

TEST_F(ClapWrapperTest, DebugBuildsStopWhenTheHostSaysItIsTheWrongThread) {
  // This style runs the death test in a freshly started process instead of continuing in a plain
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  host_.offer_thread_check = true;
  create_and_init();
  // Changed only after init, so activate is the first call to get the wrong answer.
  host_.on_main_thread = false;
  EXPECT_DEATH(plugin_->activate(plugin_, 48000.0, 1, 512), "is_main_thread");
  // TearDown still has to destroy the instance, and by then the host must answer truthfully again.
  host_.on_main_thread = true;
}
#endif

// The product's "gain" as the fake lists it, and the params and state extensions.
clap_id gain_id() { return numeric_parameter_id("gain"); }

// Works before init too, as the extension is offered from creation on. The pointer is not checked,
// so the plugin must offer params.
const clap_plugin_params& params_of(const clap_plugin* plugin) {
  return *static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
}

TEST_F(ClapWrapperTest, ParameterValueAtSample37ActsFromSample37AndFeedsTheSmoother) {
  processing();
  events_.add(note_event(CLAP_EVENT_NOTE_ON, 10, 60, 1.0));
  events_.add(plugin_host::param_value_event(37, gain_id(), 3.0));
  events_.add(plugin_host::param_value_event(40, 12345, 2.0));  // unknown: cuts, changes nothing
  events_.add(plugin_host::param_value_event(50, gain_id(), std::numeric_limits<double>::quiet_NaN()));
  ASSERT_EQ(process(kFrames), CLAP_PROCESS_CONTINUE);
  const auto& calls = product_record().calls;
  // Parameter events split the block and notes do not: cuts at 37, 40 and 50 divide 64 frames into
  // 37, 3, 10 and 14.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].frames, 37u);
  EXPECT_EQ(calls[0].gain, 1.0f);
  EXPECT_EQ(calls[0].smoothed_gain, 1.0f);
  EXPECT_EQ(calls[1].frames, 3u);
  EXPECT_EQ(calls[1].gain, 3.0f) << "the new value from sample 37 on";
  EXPECT_GT(calls[1].smoothed_gain, 1.0f) << "the smoother glides towards it";
  EXPECT_LT(calls[1].smoothed_gain, 3.0f);
  EXPECT_EQ(calls[3].gain, 3.0f) << "a value that is not finite is ignored";
  double value = 0.0;
  // The main-thread query sees the value that arrived through the audio-thread event list.
  ASSERT_TRUE(params_of(plugin_).get_value(plugin_, gain_id(), &value));
  EXPECT_EQ(value, 3.0);
}

TEST_F(ClapWrapperTest, FlushWithoutProcessSetsValuesAndTellsTheProduct) {
  create_and_init();
  events_.add(plugin_host::param_value_event(0, gain_id(), 2.5));
  events_.add(plugin_host::param_value_event(0, numeric_parameter_id("octave"), 9.0));  // clamped to 2
  events_.add(note_event(CLAP_EVENT_NOTE_ON, 0, 60, 1.0));                          // not a value
  params_of(plugin_).flush(plugin_, events_.abi(), nullptr);
  // Three events went in, but only the two parameter values count as changes; the note is skipped
  // silently.
  EXPECT_EQ(product_record().parameter_changes, 2);
  EXPECT_TRUE(product_record().calls.empty());
  double value = 0.0;
  ASSERT_TRUE(params_of(plugin_).get_value(plugin_, gain_id(), &value));
  EXPECT_EQ(value, 2.5);
  ASSERT_TRUE(params_of(plugin_).get_value(plugin_, numeric_parameter_id("octave"), &value));
  EXPECT_EQ(value, 2.0);
  EXPECT_TRUE(log_.take().empty());
}

TEST_F(ClapWrapperTest, StateLoadWithoutProcessTellsTheProduct) {
  create_and_init();
  const auto& state = *static_cast<const clap_plugin_state*>(plugin_->get_extension(plugin_, CLAP_EXT_STATE));
  plugin_host::ClapOutStream out;
  ASSERT_TRUE(state.save(plugin_, out.abi()));
  plugin_host::ClapInStream in(out.bytes());
  ASSERT_TRUE(state.load(plugin_, in.abi()));
  // A load notifies the product once as a whole, not once per parameter: the fake has at least
  // "gain" and "octave".
  EXPECT_EQ(product_record().parameter_changes, 1);
  EXPECT_TRUE(product_record().calls.empty());
}

TEST_F(ClapWrapperTest, ParamsAndStateRefuseBeforeInit) {
  create();
  // The extension tables are available before init; it is the calls through them that refuse.
  const clap_plugin_params& params = params_of(plugin_);
  EXPECT_EQ(params.count(plugin_), 0u);
  clap_param_info info{};
  EXPECT_FALSE(params.get_info(plugin_, 0, &info));
  const auto& state = *static_cast<const clap_plugin_state*>(plugin_->get_extension(plugin_, CLAP_EXT_STATE));
  plugin_host::ClapOutStream out;
  EXPECT_FALSE(state.save(plugin_, out.abi()));
  // One line each for count, get_info and save.
  EXPECT_EQ(log_.take().size(), 3u);
}

TEST(ClapFactory, OffersOnePluginAndCreatesItForItsExactIdOnly) {
  LogRecorder log;
  PluginFactory factory(testing::fake_descriptor());
  const clap_plugin_factory* abi = factory.abi();
  EXPECT_EQ(abi->get_plugin_count(abi), 1u);
  const clap_plugin_descriptor* descriptor = abi->get_plugin_descriptor(abi, 0);
  ASSERT_NE(descriptor, nullptr);
  EXPECT_STREQ(descriptor->id, "org.example.fake");
  EXPECT_STREQ(descriptor->features[1], "stereo");
  // The feature list ends with a null pointer, as CLAP requires, so a host can walk it without a
  // count.
  EXPECT_EQ(descriptor->features[2], nullptr);
  EXPECT_EQ(abi->get_plugin_descriptor(abi, 1), nullptr);
  EXPECT_EQ(log.take().size(), 1u);

  FakeHost host;
  // One id is a character short and one a character long, which rules out prefix matching. The
  // cast gives the null the same type as the literals, which the braced list needs.
  for (const char* id : {"org.example.fak", "org.example.fake2", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(id == nullptr ? "(null)" : id);
    EXPECT_EQ(abi->create_plugin(abi, &host.abi, id), nullptr);
    EXPECT_EQ(log.take().size(), 1u);
  }
  EXPECT_EQ(abi->create_plugin(abi, nullptr, "org.example.fake"), nullptr);
  const clap_plugin* plugin = abi->create_plugin(abi, &host.abi, "org.example.fake");
  ASSERT_NE(plugin, nullptr);
  // The instance points at the factory's own descriptor, so the factory has to outlive it.
  EXPECT_EQ(plugin->desc, descriptor);
  plugin->destroy(plugin);
}

}  // namespace
}  // namespace framework::clap
