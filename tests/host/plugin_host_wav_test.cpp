// plugin-host's WAV files: what write_float_wav writes, the same bytes as the standalone's growing
// writer, and that it leaves no file when it fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/standalone/wav_file_writer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tools/plugin-host/wav_writer.h"

namespace plugin_host {
namespace {

using test_support::file_bytes;
using test_support::kFloatWavHeaderBytes;
using test_support::u16_at;
using test_support::u32_at;

// The tests feed the writer small stereo input or input it must refuse, and judge the outcome from
// raw bytes, the error text and whether a file exists. Channels go in as one vector each and come
// out interleaved, with different values per channel so that a swap would show. The size limit is
// set only in a child process, since it would otherwise bind the tests that follow.
TEST(PluginHostWav, WritesInterleavedFloatSamplesWithACorrectHeader) {
  const std::filesystem::path path = test_support::temp_file("vornikel-wav-test.wav");
  std::string error;
  ASSERT_TRUE(write_float_wav(path, 44100, {{0.5f, -1.0f, 0.25f}, {1.0f, 0.0f, -0.5f}}, error)) << error;
  const std::vector<char> bytes = file_bytes(path);
  std::filesystem::remove(path);
  ASSERT_EQ(bytes.size(), kFloatWavHeaderBytes + 3 * 2 * 4);
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  // The RIFF size leaves out its own eight-byte head: 58 header bytes and 24 of samples make 82,
  // so the field holds 74.
  EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(u32_at(bytes, 16), 18u) << "fmt chunk with the extension size";
  EXPECT_EQ(u16_at(bytes, 20), 3) << "IEEE float";
  EXPECT_EQ(u16_at(bytes, 22), 2);
  EXPECT_EQ(u32_at(bytes, 24), 44100u);
  // Two channels of four bytes make an eight-byte frame, so a second takes 352800 bytes.
  EXPECT_EQ(u32_at(bytes, 28), 44100u * 8);
  EXPECT_EQ(u16_at(bytes, 32), 8);
  EXPECT_EQ(u16_at(bytes, 34), 32);
  EXPECT_EQ(u16_at(bytes, 36), 0) << "no format extension";
  EXPECT_EQ(std::string(bytes.data() + 38, 4), "fact");
  EXPECT_EQ(u32_at(bytes, 42), 4u);
  EXPECT_EQ(u32_at(bytes, 46), 3u) << "frames";
  EXPECT_EQ(std::string(bytes.data() + 50, 4), "data");
  EXPECT_EQ(u32_at(bytes, 54), 24u);
  float samples[6];
  std::memcpy(samples, bytes.data() + kFloatWavHeaderBytes, sizeof(samples));
  EXPECT_EQ(std::vector<float>(samples, samples + 6), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.25f, -0.5f}));
}

// Written whole with its sizes first (a pipe takes no header after the samples), the file is the one
// the growing writer leaves.
TEST(PluginHostWav, HoldsTheBytesTheGrowingWriterLeaves) {
  using framework::WavFileWriter;
  const std::vector<std::vector<float>> channels{{0.5f, -1.0f, 0.25f, 0.125f}, {1.0f, 0.0f, -0.5f, -0.125f}};
  const std::filesystem::path path = test_support::temp_file("vornikel-wav-grown.wav");
  std::string error;
  std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 44100, 2, error);
  ASSERT_NE(writer, nullptr) << error;
  // Two appends of two frames each, so the finished header has to count more than one block.
  for (size_t at = 0; at < 4; at += 2) {
    const float* blocks[] = {channels[0].data() + at, channels[1].data() + at};
    ASSERT_EQ(writer->append(blocks, 2), WavFileWriter::Append::Appended);
  }
  ASSERT_TRUE(writer->finish(error)) << error;
  const std::vector<char> grown = file_bytes(path);
  std::filesystem::remove(path);
  const std::optional<OutputBytes> whole = float_wav(44100, channels, error);
  ASSERT_TRUE(whole.has_value()) << error;
  std::vector<char> made;
  // The callback appends, so the comparison holds however many pieces the bytes arrive in.
  ASSERT_TRUE(whole->produce([&made](std::span<const uint8_t> bytes) {
    made.insert(made.end(), bytes.begin(), bytes.end());
    return true;
  }));
  EXPECT_EQ(made.size(), whole->length);
  EXPECT_EQ(made, grown);
  EXPECT_EQ(grown.size(), kFloatWavHeaderBytes + 4 * 2 * sizeof(float));
}

// In a child process whose files may not grow past `file_bytes_limit` (with SIGXFSZ ignored, a
// write past it fails): writes `frames` stereo frames, prints the error and exits with 0 when the
// write was refused.
[[noreturn]] void write_past_a_file_size_limit(const std::string& path, size_t frames, rlim_t file_bytes_limit) {
  // Set before the write so that the write meets it: 1000 stereo frames need 8000 sample bytes,
  // far past the caller's limit of 1000.
  test_support::limit_file_size(file_bytes_limit);
  std::string error;
  const bool written = write_float_wav(path, 48000, {std::vector<float>(frames), std::vector<float>(frames)}, error);
  std::fprintf(stderr, "%s\n", error.c_str());
  // Ends the child without running the exit handlers and static destructors it shares with the
  // test process; stderr is unbuffered, so the message is already out.
  std::_Exit(written ? 1 : 0);
}

TEST(PluginHostWavDeathTest, AFailedWriteLeavesNoFileAndNamesTheReason) {
  const std::string path = test_support::temp_file("vornikel-wav-failed.wav");
  // The write runs in the child, whose stderr is matched as a regular expression; the check after
  // it looks at the same path from the parent.
  EXPECT_EXIT(write_past_a_file_size_limit(path, 1000, 1000), ::testing::ExitedWithCode(0),
              "cannot write " + path + ": File too large");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PluginHostWav, ChannelsTheFormatCannotHoldAreRefusedWithoutAFile) {
  struct Case {
    size_t channel_count;
    const char* error;
  };
  // 16383 channels of four bytes make a 65532-byte frame, which fits the header's 16-bit frame
  // size; 16384 would need 65536, one past its largest value.
  const Case cases[] = {
      {16384, "a WAV file holds at most 16383 channels, not 16384"},
      {0, "a WAV file needs at least one channel"},
  };
  const std::string path = test_support::temp_file("vornikel-wav-channels.wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel_count);
    std::string error;
    EXPECT_FALSE(write_float_wav(path, 48000, std::vector<std::vector<float>>(c.channel_count, {0.5f}), error));
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

}  // namespace
}  // namespace plugin_host
