/*
 * Runs the dummy backend with its real audio thread and checks what reaches the plugin and the WAV
 * file. A test activates the processor, starts the backend, waits with a time limit, stops the
 * backend and only then finishes the file. The writer stays owned by the test; the backend gets a
 * plain pointer and appends to it while running.
 */
#include "framework/standalone/dummy_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>

#include "tests/framework/clap/fake_product.h"
#include "tests/framework/params/parameter_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"

namespace framework {
namespace {

using clap::testing::FakeProduct;
using clap::testing::product_record;

// Waits, within a bound, until the file holds at least `bytes` bytes.
bool grows_to(const std::filesystem::path& path, uintmax_t bytes) {
  // A failed file_size returns the largest uintmax_t, which would pass the size comparison, so the
  // error has to be checked as well.
  return test_support::eventually(
      [&] {
        std::error_code error;
        return std::filesystem::file_size(path, error) >= bytes && !error;
      },
      std::chrono::seconds(20));
}

TEST(DummyBackend, ProcessesWholeBlocksAtFortyEightKilohertzIntoTheWavFileUntilStopped) {
  // The record is shared between tests, so it is cleared before the plugin runs.
  product_record() = {};
  FakeProduct plugin;
  ParameterServices parameters(plugin.parameters());
  StandaloneProcessor processor(plugin, parameters);
  const std::filesystem::path path = test_support::temp_file("dummy-backend.wav");
  std::string error;
  std::unique_ptr<WavFileWriter> wav = WavFileWriter::create(path.string(), 48000, 2, error);
  ASSERT_NE(wav, nullptr) << error;
  DummyBackend backend(processor, wav.get());
  EXPECT_EQ(backend.sample_rate(), 48000.0f);
  EXPECT_FALSE(backend.lost());
  ASSERT_TRUE(processor.activate(backend.sample_rate()));
  ASSERT_TRUE(backend.start(error)) << error;
  // 8 bytes a frame: two channels of 4-byte floats. Waiting for three blocks in the file shows
  // that the thread goes on past its first one.
  ASSERT_TRUE(grows_to(path, test_support::kFloatWavHeaderBytes + 3 * DummyBackend::kBlockFrames * 8));
  backend.stop();
  // Stopping a backend that has already stopped must do no harm.
  backend.stop();
  ASSERT_TRUE(wav->finish(error)) << error;

  // Read after stop(), when the audio thread no longer adds calls.
  const size_t calls = product_record().calls.size();
  ASSERT_GE(calls, 3u);
  EXPECT_EQ(product_record().resets, 1);
  for (const auto& call : product_record().calls) EXPECT_EQ(call.frames, DummyBackend::kBlockFrames);
  const std::vector<float> samples = test_support::wav_samples(path);
  // Ties the file to the plugin: each processed block was written whole, with none lost or
  // repeated around the stop.
  EXPECT_EQ(samples.size(), calls * DummyBackend::kBlockFrames * 2);
  EXPECT_EQ(samples, std::vector<float>(samples.size(), 0.25f));

  // A float format's fmt chunk has its extension size, and a fact chunk holds the frames.
  const std::vector<char> bytes = test_support::file_bytes(path);
  const uint32_t frames = static_cast<uint32_t>(calls * DummyBackend::kBlockFrames);
  // The figures are the offset of a chunk's content and its size. The RIFF header takes 12 bytes
  // and a chunk header 8, so fmt starts at 20, fact at 20 + 18 + 8 = 46 and data at 46 + 4 + 8 =
  // 58.
  EXPECT_EQ(test_support::riff_chunks(bytes),
            (std::vector<test_support::RiffChunk>{{"fmt ", 20, 18}, {"fact", 46, 4}, {"data", 58, frames * 8}}));
  EXPECT_EQ(test_support::u16_at(bytes, 20), 3) << "IEEE float";
  // The extension size follows the 16 basic format bytes: 20 + 16 = 36.
  EXPECT_EQ(test_support::u16_at(bytes, 36), 0) << "no format extension";
  EXPECT_EQ(test_support::u32_at(bytes, 46), frames);
  std::filesystem::remove(path);
}

// Counts the blocks it plays where the test thread can read them while the audio thread runs.
class BlockCounter final : public Plugin {
 public:
  ParameterSet& parameters() override { return params_; }
  void parameters_changed() override {}
  bool initialize(float) override { return true; }
  void reset() override {}
  BlockStatus process(AudioBlock&, const TransportInfo&, HostNoteEvents&) override {
    blocks.fetch_add(1);
    return BlockStatus::KeepRunning;
  }

  std::atomic<uint64_t> blocks{0};

 private:
  framework::testing::TestParams params_;
};

TEST(DummyBackend, PlaysOnPastAFullWavFileAndTellsHowManyFramesItHolds) {
  BlockCounter plugin;
  ParameterServices parameters(plugin.parameters());
  StandaloneProcessor processor(plugin, parameters);
  const std::filesystem::path path = test_support::temp_file("dummy-backend-full.wav");
  // Two blocks and a half fit.
  constexpr uint32_t kFramesThatFit = 2 * DummyBackend::kBlockFrames + DummyBackend::kBlockFrames / 2;
  std::string error;
  // The last argument limits the sample data in bytes, again at 8 a frame.
  std::unique_ptr<WavFileWriter> wav = WavFileWriter::create(path.string(), 48000, 2, error, kFramesThatFit * 8);
  ASSERT_NE(wav, nullptr) << error;
  DummyBackend backend(processor, wav.get());
  EXPECT_EQ(backend.recording(), WavFileWriter::Append::Appended);
  ASSERT_TRUE(processor.activate(backend.sample_rate()));
  ASSERT_TRUE(backend.start(error)) << error;
  // The result is not checked here: after a timeout the backend is still stopped, and the count
  // below reports the failure.
  test_support::eventually([&] { return plugin.blocks.load() >= 10; }, std::chrono::seconds(20));
  backend.stop();

  EXPECT_GE(plugin.blocks.load(), 10u) << "the backend stopped playing";
  EXPECT_EQ(backend.recording(), WavFileWriter::Append::Full);
  // The third block is cut at the limit and not dropped, so exactly two and a half blocks are kept
  // while the plugin goes on being called.
  EXPECT_EQ(backend.recorded_frames(), kFramesThatFit);
  ASSERT_TRUE(wav->finish(error)) << error;
  EXPECT_EQ(test_support::wav_samples(path).size(), kFramesThatFit * 2);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace framework
