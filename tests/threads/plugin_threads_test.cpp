// The product's three threads at once: the audio thread processes while the editor pushes notes and
// reads the held keys, and the main thread saves, loads and lists the parameters. Under the tsan
// preset this proves no data race; in every build every key is up once the editor releases them.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/params/parameter_services.h"
#include "framework/state/saved_state.h"
#include "src/vornikel_plugin.h"

namespace vornikel {
namespace {

constexpr float kRate = 48000.0f;
constexpr int kAudioBlocks = 400;
// The audio thread goes on until the other two have done this much beside it, so the three
// threads overlap however the scheduler runs them. The counts are relaxed: they must not order
// the threads' other accesses, or they would hide the races this looks for.
constexpr int kMinimumRounds = 4;
constexpr int kMinimumEditorNotes = 1000;

void process_block(VornikelPlugin& plugin, uint32_t frames) {
  std::vector<float> left(frames), right(frames);
  float* const channels[2] = {left.data(), right.data()};
  framework::AudioBlock block{frames, 2, channels};
  framework::HostNoteEvents no_events;
  plugin.process(block, {}, no_events);
}

TEST(PluginThreadsTest, EditorNotesAndMainThreadStateWhileTheAudioThreadProcesses) {
  VornikelPlugin plugin;
  framework::ParameterServices services(plugin.parameters());
  ASSERT_TRUE(plugin.initialize(kRate));
  plugin.reset();
  const std::string first = framework::save_state(services, "0.1.0");

  std::atomic<bool> done{false};
  std::atomic<int> rounds{0};
  std::atomic<int> editor_notes{0};
  std::thread audio([&plugin, &done, &rounds, &editor_notes] {
    std::mt19937 random(3);
    const auto others_busy = [&rounds, &editor_notes] {
      return rounds.load(std::memory_order_relaxed) < kMinimumRounds ||
             editor_notes.load(std::memory_order_relaxed) < kMinimumEditorNotes;
    };
    for (int b = 0; b < kAudioBlocks || others_busy(); ++b) {
      process_block(plugin, 1 + static_cast<uint32_t>(random() % 256));
    }
    done = true;
  });
  std::thread editor([&plugin, &done, &editor_notes] {
    std::mt19937 random(5);
    const std::shared_ptr<NoteLink> link = plugin.note_link();  // the editor's clone
    while (!done) {
      const auto note = static_cast<uint8_t>(random() % 128);
      const uint8_t kind = random() % 2 == 0 ? PackedNoteEvent::kNoteOn : PackedNoteEvent::kNoteOff;
      link->queue.push(PackedNoteEvent(kind, note, 0.7f));
      (void)held_note_flags(*link);
      editor_notes.fetch_add(1, std::memory_order_relaxed);
    }
  });
  while (!done) {
    const std::string saved = framework::save_state(services, "0.1.0");
    EXPECT_TRUE(framework::load_state(services, rounds.load(std::memory_order_relaxed) % 2 == 0 ? first : saved));
    for (size_t i = 0; i < services.count(); ++i) {
      const std::optional<double> plain = services.plain_value(i);
      ASSERT_TRUE(plain);
      EXPECT_TRUE(services.value_text(i, *plain, true));
    }
    rounds.fetch_add(1, std::memory_order_relaxed);
  }
  audio.join();
  editor.join();
  EXPECT_GE(rounds.load(), kMinimumRounds);

  for (unsigned note = 0; note < 128; ++note) {
    plugin.note_link()->queue.push(PackedNoteEvent(PackedNoteEvent::kNoteOff, static_cast<uint8_t>(note), 0.0f));
  }
  process_block(plugin, 64);
  const std::array<bool, 128> held = held_note_flags(*plugin.note_link());
  for (unsigned note = 0; note < 128; ++note) {
    EXPECT_FALSE(held[note]) << note;
    EXPECT_TRUE(plugin.key_slots()[note].is_free()) << note;
  }
}

}  // namespace
}  // namespace vornikel
