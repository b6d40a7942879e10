#include "framework/standalone/wav_file_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/wav_samples.h"

namespace framework {
namespace {

std::string temp_path(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
}

using test_support::kFloatWavHeaderBytes;
using test_support::riff_chunks;
using test_support::RiffChunk;
using test_support::u16_at;
using test_support::u32_at;

TEST(WavFileWriter, FramesReachTheFileAsTheyComeAndFinishWritesTheSizes) {
  const std::string path = temp_path("wav-writer-stream.wav");
  std::string error;
  std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 48000, 2, error);
  ASSERT_NE(writer, nullptr) << error;
  const std::array<float, 3> left{0.5f, -1.0f, 0.25f};
  const std::array<float, 3> right{1.0f, 0.0f, -0.5f};
  const std::array<const float*, 2> channels{left.data(), right.data()};
  ASSERT_TRUE(writer->append(channels.data(), 3));
  EXPECT_EQ(std::filesystem::file_size(path), kFloatWavHeaderBytes + 3 * 8);
  ASSERT_TRUE(writer->append(channels.data(), 1));
  ASSERT_TRUE(writer->finish(error)) << error;

  EXPECT_EQ(test_support::wav_samples(path),
            (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.25f, -0.5f, 0.5f, 1.0f}));
  const std::vector<char> bytes = test_support::file_bytes(path);
  ASSERT_EQ(bytes.size(), kFloatWavHeaderBytes + 4 * 8);
  EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
  ASSERT_EQ(riff_chunks(bytes), (std::vector<RiffChunk>{{"fmt ", 20, 18}, {"fact", 46, 4}, {"data", 58, 4 * 8}}));
  EXPECT_EQ(u16_at(bytes, 20), 3) << "IEEE float";
  EXPECT_EQ(u32_at(bytes, 24), 48000u);
  EXPECT_EQ(u16_at(bytes, 36), 0) << "no format extension";
  EXPECT_EQ(u32_at(bytes, 46), 4u) << "frames";
  std::filesystem::remove(path);
}

TEST(WavFileWriter, DestroyingAnUnfinishedWriterFinishesTheFile) {
  const std::string path = temp_path("wav-writer-unfinished.wav");
  std::string error;
  {
    std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 44100, 1, error);
    ASSERT_NE(writer, nullptr) << error;
    const std::array<float, 2> mono{0.125f, 0.75f};
    const std::array<const float*, 1> channels{mono.data()};
    ASSERT_TRUE(writer->append(channels.data(), 2));
  }
  const std::vector<char> bytes = test_support::file_bytes(path);
  ASSERT_EQ(bytes.size(), kFloatWavHeaderBytes + 2 * 4);
  EXPECT_EQ(riff_chunks(bytes), (std::vector<RiffChunk>{{"fmt ", 20, 18}, {"fact", 46, 4}, {"data", 58, 8}}));
  EXPECT_EQ(u32_at(bytes, 46), 2u) << "frames";
  std::filesystem::remove(path);
}

TEST(WavFileWriter, AFileThatCannotBeCreatedIsReported) {
  std::string error;
  EXPECT_EQ(WavFileWriter::create("/nonexistent-dir/out.wav", 48000, 2, error), nullptr);
  EXPECT_EQ(error, "cannot create /nonexistent-dir/out.wav");
  EXPECT_EQ(WavFileWriter::create(temp_path("wav-writer-none.wav"), 48000, 0, error), nullptr);
  EXPECT_EQ(error, "a WAV file needs at least one channel");
}

}  // namespace
}  // namespace framework
