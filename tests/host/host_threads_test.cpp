// The host's main thread saves, loads, lists and sets parameters while its audio thread processes
// notes and automation, under CLAP and VST3 through the built files. Under the tsan preset these
// tests prove no data race between the two; in every build the output stays sound.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/abuse_instance.h"
#include "tests/host/abuse_render.h"

namespace plugin_host::abuse {
namespace {

constexpr double kThreadsRate = 48000.0;
constexpr int kAudioBlocks = 1500;

class HostThreadsTest : public ::testing::TestWithParam<Standard> {};

// The audio thread: blocks of 1..512 frames with notes and values of random parameters, every
// effect off so that the end can be checked for silence.
void play_audio(AbuseInstance& instance, AbuseRender& render, std::atomic<bool>& done) {
  std::mt19937 random(7);
  const size_t count = instance.parameter_ids().size();
  const std::vector<size_t> switches = [&instance] {
    std::vector<size_t> indices;
    for (const char* id : effect_switch_ids()) indices.push_back(instance.index_of(id));
    return indices;
  }();
  for (int b = 0; b < kAudioBlocks; ++b) {
    const uint32_t frames = 1 + static_cast<uint32_t>(random() % 512);
    const std::vector<NoteEvent> notes{{0, static_cast<uint8_t>(36 + random() % 61), random() % 2 == 0}};
    std::vector<ValueEvent> values{{frames / 2, random() % count, (random() % 1001) / 1000.0}};
    for (const size_t index : switches) values.push_back({frames - 1, index, 0.0});
    if (!render.block(frames, notes, values)) break;
  }
  done = true;
}

TEST_P(HostThreadsTest, MainThreadSavesLoadsListsAndSetsWhileTheAudioThreadProcesses) {
  std::unique_ptr<AbuseInstance> instance = open_built(GetParam());
  ASSERT_NE(instance, nullptr);
  AbuseRender render(*instance);
  ASSERT_TRUE(instance->activate(kThreadsRate, 512));
  ASSERT_TRUE(render.block(64, {}, render.effects(false)));
  const std::vector<uint8_t> first = instance->save();
  const size_t count = instance->parameter_ids().size();

  std::atomic<bool> done{false};
  std::thread audio(play_audio, std::ref(*instance), std::ref(render), std::ref(done));
  std::mt19937 random(11);
  int rounds = 0;
  while (!done) {
    const std::string texts = instance->describe_parameters();
    EXPECT_FALSE(texts.empty());
    const std::vector<uint8_t> saved = instance->save();
    EXPECT_TRUE(instance->load(rounds % 2 == 0 ? first : saved));
    const size_t index = random() % count;
    const double fraction = instance->fraction(index);
    EXPECT_GE(fraction, 0.0);
    EXPECT_LE(fraction, 1.0);
    // A VST3 controller sets values while the processor runs; a CLAP host may not flush then.
    EXPECT_EQ(instance->set_on_main(index, (random() % 1001) / 1000.0), GetParam() == Standard::Vst3);
    ++rounds;
  }
  audio.join();
  EXPECT_GT(rounds, 0);

  ASSERT_TRUE(instance->load(first));  // every effect off, as at the start
  ASSERT_TRUE(render.block(64, AbuseRender::keys(0, 127, false), render.effects(false)));
  render.expect_every_key_up(kThreadsRate);
}

INSTANTIATE_TEST_SUITE_P(BothStandards, HostThreadsTest, ::testing::Values(Standard::Clap, Standard::Vst3),
                         [](const ::testing::TestParamInfo<Standard>& info) {
                           return std::string(standard_name(info.param));
                         });

}  // namespace
}  // namespace plugin_host::abuse
