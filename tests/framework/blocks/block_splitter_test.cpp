/*
 * Pushes timed events into a BlockSplitter, runs one host block and checks the pieces the plug-in
 * gets. RecordingPlugin acts as both the plug-in and the parameter sink, so one log shows process
 * calls and value changes in the order they really happened. Notes alone leave the block whole,
 * while parameter values and transport changes cut it at their time. A splitter keeps notes
 * waiting after a zero-length block, so some tests run the same one several times.
 */
#include "framework/blocks/block_splitter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/framework/params/parameter_fixture.h"

namespace framework {
namespace {

// Records every call as one line, so a test states the whole sequence it expects: the pieces the
// plug-in saw (frames and each note as key@time) and where parameter values were applied.
class RecordingPlugin final : public Plugin, public ParameterValueSink {
 public:
  struct Call {
    AudioBlock block;
    std::vector<float*> channels;
    TransportInfo transport;
  };

  bool initialize(float) override { return true; }
  void reset() override {}
  ParameterSet& parameters() override { return params; }
  void parameters_changed() override {}
  BlockStatus process(AudioBlock& block, const TransportInfo& transport, HostNoteEvents& events) override {
    std::string line = "process " + std::to_string(block.frames);
    for (; !events.empty(); events.pop()) {
      line += " " + std::to_string(events.front().key) + "@" + std::to_string(events.front().time);
    }
    log.push_back(line);
    // The channel pointers are copied out because AudioBlock only points at their array, which
    // need not outlive this call. The tests look at the calls after the whole run.
    calls.push_back({block, std::vector<float*>(block.channels, block.channels + block.channel_count), transport});
    return BlockStatus::KeepRunning;
  }
  void apply(uint32_t param_id, double value) override {
    // The cast drops any fraction, so the cases use whole values: 1.0 is logged as "param 7=1".
    log.push_back("param " + std::to_string(param_id) + "=" + std::to_string(static_cast<int>(value)));
  }

  std::vector<std::string> log;
  std::vector<Call> calls;
  testing::TestParams params;
};

BlockEvent note_at(uint32_t time, int16_t key) {
  BlockEvent event;
  event.time = time;
  event.kind = BlockEvent::Kind::Note;
  event.note.kind = HostNoteEvent::Kind::NoteOn;
  event.note.key = key;
  event.note.value = 0.8f;
  return event;
}

BlockEvent param_at(uint32_t time, uint32_t id, double value) {
  BlockEvent event;
  event.time = time;
  event.kind = BlockEvent::Kind::ParameterValue;
  event.param_id = id;
  event.param_value = value;
  return event;
}

// An empty tempo stands for a transport change that carries none, which is different from having
// no transport event at all.
BlockEvent tempo_at(uint32_t time, std::optional<double> tempo_bpm) {
  BlockEvent event;
  event.time = time;
  event.kind = BlockEvent::Kind::Transport;
  event.transport.tempo_bpm = tempo_bpm;
  return event;
}

struct Fixture {
  std::unique_ptr<BlockSplitter> splitter = std::make_unique<BlockSplitter>();  // large: keep off the stack
  RecordingPlugin plugin;

  // A refused push fails the test, but ASSERT_TRUE returns only from this helper, so the calling
  // test goes on. That form of assertion is also why the helper must return void.
  void run(uint32_t frames, const std::vector<BlockEvent>& events, uint32_t channel_count = 0,
           float* const* channels = nullptr, TransportInfo transport = {}) {
    for (const BlockEvent& event : events) ASSERT_TRUE(splitter->push(event));
    splitter->run(frames, channel_count, channels, transport, plugin, &plugin);
  }
};

struct TimingCase {
  const char* name;
  uint32_t frames;
  std::vector<BlockEvent> events;
  std::vector<std::string> expected;
};

TEST(BlockSplitter, EveryEventLandsInExactlyOnePieceAtItsTime) {
  // Times are held inside the block and may not go backwards. In the out-of-order case the times
  // 40, 20, 10, 50 count as 40, 40, 40, 50: the parameter cuts at 40, both earlier notes start the
  // second piece at 0, and the last lands at 50 - 40 = 10. A parameter at 99 in a 64-frame block
  // counts as 63, which leaves pieces of 63 and 1.
  const std::vector<TimingCase> cases = {
      {"no events: one piece", 64, {}, {"process 64"}},
      {"notes at 0, 37 and past the end, no cut", 64, {note_at(0, 60), note_at(37, 61), note_at(500, 62)},
       {"process 64 60@0 61@37 62@63"}},
      {"note exactly at the end goes to the last sample", 64, {note_at(64, 60)}, {"process 64 60@63"}},
      {"parameter at 37 cuts; later notes re-timed", 64,
       {note_at(10, 60), param_at(37, 7, 1), note_at(50, 61)},
       {"process 37 60@10", "param 7=1", "process 27 61@13"}},
      {"parameter at 0 applies before the only piece", 64, {param_at(0, 7, 1), note_at(0, 60)},
       {"param 7=1", "process 64 60@0"}},
      {"parameter past the end cuts at the last sample", 64, {note_at(63, 60), param_at(99, 7, 1)},
       {"process 63", "param 7=1", "process 1 60@0"}},
      {"note at the cut's time joins the next piece", 64, {note_at(37, 60), param_at(37, 7, 1)},
       {"process 37", "param 7=1", "process 27 60@0"}},
      {"two parameters at one time: one cut, host order", 64, {param_at(20, 1, 1), param_at(20, 2, 2)},
       {"process 20", "param 1=1", "param 2=2", "process 44"}},
      {"out-of-order times count as the previous time", 64,
       {note_at(40, 60), note_at(20, 61), param_at(10, 7, 1), note_at(50, 62)},
       {"process 40", "param 7=1", "process 24 60@0 61@0 62@10"}},
      {"one-sample block", 1, {note_at(0, 60), param_at(5, 7, 1), note_at(9, 61)},
       {"param 7=1", "process 1 60@0 61@0"}},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new splitter and log for each case, so no waiting note or earlier line leaks into the next
    // one.
    Fixture f;
    f.run(c.frames, c.events);
    EXPECT_EQ(f.plugin.log, c.expected);
  }
}

TEST(BlockSplitter, ZeroLengthBlockKeepsNotesForTheNextBlockAndAppliesValuesAtOnce) {
  Fixture f;
  // With no frames there is no sample to put a note on, so both notes wait, while the value is
  // applied before the single empty process call.
  f.run(0, {note_at(5, 60), param_at(3, 7, 1), note_at(9, 61)});
  EXPECT_EQ(f.plugin.log, (std::vector<std::string>{"param 7=1", "process 0"}));

  f.run(0, {note_at(0, 62)});  // still nothing to render: all three keep waiting, in order
  // The waiting notes come first and all at time 0, whatever time they had in their own block: 60
  // was pushed at 5 and 61 at 9.
  f.run(64, {note_at(0, 63), note_at(30, 64)});
  EXPECT_EQ(f.plugin.log, (std::vector<std::string>{"param 7=1", "process 0", "process 0",
                                                    "process 64 60@0 61@0 62@0 63@0 64@30"}));
  f.run(64, {});
  EXPECT_EQ(f.plugin.log.back(), "process 64") << "delivered notes must not come again";
}

TEST(BlockSplitter, ZeroLengthBlockProcessesWithItsLatestTransport) {
  Fixture f;
  // There is only one process call, so the event's 90 must replace the 120 given for the block
  // before that call is made.
  f.run(0, {tempo_at(0, 90.0)}, 0, nullptr, TransportInfo{.tempo_bpm = 120.0});
  ASSERT_EQ(f.plugin.calls.size(), 1u);
  EXPECT_EQ(f.plugin.calls[0].transport.tempo_bpm, 90.0);
}

TEST(BlockSplitter, ClearForgetsWaitingNotes) {
  Fixture f;
  f.run(0, {note_at(0, 60)});
  // Without the clear, the next run would log "process 16 60@0".
  f.splitter->clear();
  f.run(16, {});
  EXPECT_EQ(f.plugin.log.back(), "process 16");
}

TEST(BlockSplitter, PiecesSeeTheHostChannelsOffsetToTheirStart) {
  std::array<std::array<float, 64>, 2> buffers{};
  float* const host_channels[] = {buffers[0].data(), buffers[1].data()};
  for (uint32_t channel_count : {0u, 1u, 2u}) {
    SCOPED_TRACE("channels " + std::to_string(channel_count));
    Fixture f;
    f.run(64, {param_at(37, 7, 1)}, channel_count, channel_count > 0 ? host_channels : nullptr);
    ASSERT_EQ(f.plugin.calls.size(), 2u);
    for (size_t piece = 0; piece < 2; ++piece) {
      const RecordingPlugin::Call& call = f.plugin.calls[piece];
      EXPECT_EQ(call.block.channel_count, channel_count);
      // The pointer must be null exactly when there are no channels.
      EXPECT_EQ(call.block.channels == nullptr, channel_count == 0);
      for (uint32_t c = 0; c < channel_count; ++c) {
        // Addresses are compared, not samples: the second piece must write straight into the
        // host's buffers, 37 samples in.
        EXPECT_EQ(call.channels[c], host_channels[c] + (piece == 0 ? 0 : 37)) << "channel " << c;
      }
    }
  }
}

TEST(BlockSplitter, TransportEventChangesTheTempoFromItsPieceOn) {
  Fixture f;
  // Cuts at 30 and 50 split 64 frames into 30, 20 and 14. The empty tempo at 50 takes the 140 away
  // again; it does not mean "no change".
  f.run(64, {note_at(10, 60), tempo_at(30, 140.0), tempo_at(50, std::nullopt)}, 0, nullptr,
        TransportInfo{.tempo_bpm = 100.0});
  EXPECT_EQ(f.plugin.log, (std::vector<std::string>{"process 30 60@10", "process 20", "process 14"}));
  ASSERT_EQ(f.plugin.calls.size(), 3u);
  EXPECT_EQ(f.plugin.calls[0].transport.tempo_bpm, 100.0);
  EXPECT_EQ(f.plugin.calls[1].transport.tempo_bpm, 140.0);
  EXPECT_FALSE(f.plugin.calls[2].transport.tempo_bpm.has_value());
}

TEST(BlockSplitter, ParameterValuesWithoutASinkStillCut) {
  Fixture f;
  f.splitter->push(param_at(20, 7, 1));
  // The cut follows from the event alone, so the pieces are the same whether or not a sink is
  // there to take the value.
  f.splitter->run(64, 0, nullptr, {}, f.plugin, nullptr);
  EXPECT_EQ(f.plugin.log, (std::vector<std::string>{"process 20", "process 44"}));
}

TEST(BlockSplitter, FullBufferRefusesAndCountsWithoutLosingTheRest) {
  Fixture f;
  for (size_t i = 0; i < BlockSplitter::kCapacity; ++i) ASSERT_TRUE(f.splitter->push(note_at(0, 60)));
  EXPECT_FALSE(f.splitter->push(note_at(0, 61)));
  EXPECT_EQ(f.splitter->dropped(), 1u);
  f.splitter->run(16, 0, nullptr, {}, f.plugin, &f.plugin);
  ASSERT_EQ(f.plugin.calls.size(), 1u);
  // Each delivered note adds " 60@0", five characters, to the line, so the length beyond "process
  // 16" divided by five is the number of notes. The refused note would add a text of the same
  // length and raise the count by one.
  const size_t delivered = (f.plugin.log[0].size() - std::string("process 16").size()) / std::string(" 60@0").size();
  EXPECT_EQ(delivered, BlockSplitter::kCapacity);
  EXPECT_TRUE(f.splitter->push(note_at(0, 62))) << "the buffer is free again after the block";
}

}  // namespace
}  // namespace framework
