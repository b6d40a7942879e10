/*
 * Writes small WAV files through WavFileWriter and reads them back byte by byte, to show that the
 * file is whole after each step and not just after finish. The usual path is create, some appends,
 * then finish, with expect_header_of comparing sizes and frame counts against the real file
 * length. Full disks are imitated by a file size limit, which stays with a process, so those cases
 * run in a death test's child while the parent inspects the file left behind.
 */
#include "framework/standalone/wav_file_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"

namespace framework {
namespace {

using Append = WavFileWriter::Append;
using test_support::temp_file;
using test_support::kFloatWavHeaderBytes;
using test_support::riff_chunks;
using test_support::RiffChunk;
using test_support::u16_at;
using test_support::u32_at;

// The file as another process sees it, writer open or not: its header's sizes and frame count
// give exactly `frames` frames of `block_bytes` each, and the file holds no more than those.
void expect_header_of(const std::string& path, uint32_t frames, uint32_t block_bytes) {
  const std::vector<char> bytes = test_support::file_bytes(path);
  // This has to stop the check when it fails, since the reads below use fixed offsets that a
  // shorter file would not have.
  ASSERT_EQ(bytes.size(), kFloatWavHeaderBytes + frames * block_bytes);
  // The RIFF size leaves out the 8 bytes of its own tag and size field.
  EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
  // The offsets are those of the chunk bodies: fmt takes 18 bytes from 20, so the 8-byte head of
  // fact starts at 38 and its body at 46, and the body of data starts at 58.
  ASSERT_EQ(riff_chunks(bytes),
            (std::vector<RiffChunk>{{"fmt ", 20, 18}, {"fact", 46, 4}, {"data", 58, frames * block_bytes}}));
  EXPECT_EQ(u32_at(bytes, 46), frames) << "frames";
}

// A stereo signal whose every sample tells its frame and channel apart.
struct Ramp {
  std::vector<float> left;
  std::vector<float> right;

  explicit Ramp(size_t frames) {
    // Frame 3 holds 3.0 on the left and -3.5 on the right. No value occurs twice, so a lost,
    // shifted or swapped sample shows up in a comparison.
    for (size_t i = 0; i < frames; ++i) {
      left.push_back(static_cast<float>(i));
      right.push_back(-0.5f - static_cast<float>(i));
    }
  }
  // The pointers lead into this ramp's own vectors, so the ramp must outlive their use, and the
  // caller keeps the frame plus its block within the ramp's length.
  std::array<const float*, 2> from(size_t frame) const { return {left.data() + frame, right.data() + frame}; }
  // Gives the samples in file order, left before right in each frame; frames must not exceed the
  // ramp's length.
  std::vector<float> interleaved(size_t frames) const {
    std::vector<float> samples;
    for (size_t i = 0; i < frames; ++i) samples.insert(samples.end(), {left[i], right[i]});
    return samples;
  }
};

TEST(WavFileWriter, FramesReachTheFileAsTheyComeWithTheHeaderSizedAfterEachAppend) {
  const std::string path = temp_file("wav-writer-stream.wav");
  std::string error;
  std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 48000, 2, error);
  ASSERT_NE(writer, nullptr) << error;
  // A complete header for zero frames has to be there before the first append. The block size of 8
  // is two channels of 4-byte floats.
  expect_header_of(path, 0, 8);
  const std::array<float, 3> left{0.5f, -1.0f, 0.25f};
  const std::array<float, 3> right{1.0f, 0.0f, -0.5f};
  const std::array<const float*, 2> channels{left.data(), right.data()};
  ASSERT_EQ(writer->append(channels.data(), 3), Append::Appended);
  expect_header_of(path, 3, 8);
  // The pointers have not moved, so this adds the first frame once more; it is the closing pair
  // 0.5 and 1.0 in the expected samples.
  ASSERT_EQ(writer->append(channels.data(), 1), Append::Appended);
  expect_header_of(path, 4, 8);
  ASSERT_TRUE(writer->finish(error)) << error;

  expect_header_of(path, 4, 8);
  EXPECT_EQ(test_support::wav_samples(path),
            (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.25f, -0.5f, 0.5f, 1.0f}));
  const std::vector<char> bytes = test_support::file_bytes(path);
  EXPECT_EQ(u16_at(bytes, 20), 3) << "IEEE float";
  EXPECT_EQ(u32_at(bytes, 24), 48000u);
  EXPECT_EQ(u16_at(bytes, 36), 0) << "no format extension";
  std::filesystem::remove(path);
}

// How many of this process's descriptors are open on `file`.
size_t descriptors_open_on(const std::filesystem::path& file) {
  size_t count = 0;
  for (const std::filesystem::directory_entry& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code gone;  // a descriptor closed since the listing has no link left
    // The paths are compared as text, so the file must be given in the resolved form the links
    // have. A failed read gives an empty path, which matches nothing.
    if (std::filesystem::read_symlink(fd.path(), gone) == file) ++count;
  }
  return count;
}

TEST(WavFileWriter, DestroyingAnUnfinishedWriterClosesItsFileAndLeavesItWhole) {
  const std::string path = temp_file("wav-writer-unfinished.wav");
  std::string error;
  std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 44100, 1, error);
  ASSERT_NE(writer, nullptr) << error;
  const std::array<float, 2> mono{0.125f, 0.75f};
  const std::array<const float*, 1> channels{mono.data()};
  ASSERT_EQ(writer->append(channels.data(), 2), Append::Appended);
  // Resolving needs an existing file, and a temporary folder reached through a symlink would
  // otherwise never equal the link's target.
  const std::filesystem::path file = std::filesystem::canonical(path);
  // Proves that the count can see the writer's descriptor; without it, the 0 after the reset could
  // also come from a comparison that never matches.
  ASSERT_EQ(descriptors_open_on(file), 1u);
  // No finish comes before this, so the destructor alone has to close the file.
  writer.reset();
  EXPECT_EQ(descriptors_open_on(file), 0u);
  expect_header_of(path, 2, 4);
  std::filesystem::remove(path);
}

TEST(WavFileWriter, AtItsLimitTheWriterKeepsTheWholeFramesThatFitAndFinishesWell) {
  struct Case {
    const char* name;
    uint32_t data_bytes_limit;
    std::vector<uint32_t> appends;  // frames
    std::vector<Append> results;
  };
  constexpr uint32_t kFramesThatFit = 10;
  // A stereo frame takes 8 bytes, so the limit of 85 holds 10 frames with 5 bytes to spare. There
  // the third append starts at frame 8, gets two of its four frames in and answers Full. In the
  // second case 4 + 6 frames end exactly at 80 bytes, which is still Appended; Full comes with the
  // next frame.
  const Case cases[] = {
      {"a limit inside a frame", kFramesThatFit * 8 + 5, {4, 4, 4, 1},
       {Append::Appended, Append::Appended, Append::Full, Append::Full}},
      {"an append that ends at the limit", kFramesThatFit * 8, {4, 6, 1},
       {Append::Appended, Append::Appended, Append::Full}},
  };
  const Ramp ramp(32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp_file("wav-writer-full.wav");
    std::string error;
    std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 48000, 2, error, c.data_bytes_limit);
    ASSERT_NE(writer, nullptr) << error;
    size_t offered = 0;
    for (size_t i = 0; i < c.appends.size(); ++i) {
      EXPECT_EQ(writer->append(ramp.from(offered).data(), c.appends[i]), c.results[i]) << "append " << i;
      // Moves on by what was offered and not by what was taken, so frames accepted after a Full
      // append would not continue the ramp.
      offered += c.appends[i];
    }
    EXPECT_EQ(writer->frames(), kFramesThatFit);
    ASSERT_TRUE(writer->finish(error)) << error;
    expect_header_of(path, kFramesThatFit, 8);
    EXPECT_EQ(test_support::wav_samples(path), ramp.interleaved(kFramesThatFit));
    std::filesystem::remove(path);
  }
}

// In a child process, whose files may not grow past `file_bytes_limit` (with SIGXFSZ ignored, a
// write past it fails): appends blocks of the ramp until one fails, then prints finish's error and
// exits with 0 when finish failed.
[[noreturn]] void append_past_a_file_size_limit(const std::string& path, const Ramp& ramp, rlim_t file_bytes_limit) {
  // Set before the file is created, and in force for the rest of this process, which is why the
  // caller runs this in a child.
  test_support::limit_file_size(file_bytes_limit);
  std::string error;
  std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 48000, 2, error);
  constexpr uint32_t kBlockFrames = 40;
  Append appended = Append::Appended;
  // Without a writer the loop is skipped and appended keeps its first value, so a failed create
  // ends in exit code 1.
  for (size_t at = 0; writer != nullptr && appended == Append::Appended && at + kBlockFrames <= ramp.left.size();
       at += kBlockFrames) {
    appended = writer->append(ramp.from(at).data(), kBlockFrames);
  }
  const bool finished = writer != nullptr && writer->finish(error);
  std::fprintf(stderr, "%s\n", error.c_str());
  // Leaves without running destructors, so the file the parent reads is what append and finish
  // made of it, with no help from the writer's destructor.
  std::_Exit(appended == Append::Failed && !finished ? 0 : 1);
}

TEST(WavFileWriterDeathTest, AFailedWriteKeepsTheWholeFramesBeforeItAndFinishNamesTheReason) {
  const std::string path = temp_file("wav-writer-failed.wav");
  const Ramp ramp(400);
  // The fourth block of 40 frames is cut 3 bytes into its sixth frame.
  constexpr uint32_t kWholeFrames = 125;
  EXPECT_EXIT(append_past_a_file_size_limit(path, ramp, kFloatWavHeaderBytes + kWholeFrames * 8 + 3),
              ::testing::ExitedWithCode(0), "cannot write " + path + ": File too large");
  // The 3 bytes of the cut frame must be gone again, because the file has to end exactly 1000 data
  // bytes after its header.
  expect_header_of(path, kWholeFrames, 8);
  EXPECT_EQ(test_support::wav_samples(path), ramp.interleaved(kWholeFrames));
  std::filesystem::remove(path);
}

// In a child process, whose files may not grow past `file_bytes_limit`: appends blocks of the ramp
// while the file takes them, then finishes, appends once more and finishes again, and prints the
// three answers.
[[noreturn]] void finish_append_finish(const std::string& path, rlim_t file_bytes_limit, uint32_t data_bytes_limit) {
  test_support::limit_file_size(file_bytes_limit);
  std::string error;
  std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 48000, 2, error, data_bytes_limit);
  if (writer == nullptr) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::_Exit(1);
  }
  const Ramp ramp(400);
  constexpr uint32_t kBlockFrames = 40;
  // Stops at the first answer other than Appended, or after ten blocks of 40 when the ramp is used
  // up.
  for (size_t at = 0; at + kBlockFrames <= ramp.left.size() &&
                      writer->append(ramp.from(at).data(), kBlockFrames) == Append::Appended;
       at += kBlockFrames) {
  }
  // Each call starts with an empty text of its own, so the second answer cannot borrow the first
  // one's error.
  auto answer = [&writer] {
    std::string error;
    return writer->finish(error) ? std::string("finished") : error;
  };
  const std::string first = answer();
  // An append after finish has to answer Failed even when that finish succeeded.
  const Append late = writer->append(ramp.from(0).data(), kBlockFrames);
  const std::string second = answer();
  std::fprintf(stderr, "finish: %s; append: %s; finish: %s\n", first.c_str(),
               late == Append::Failed ? "Failed" : "not Failed", second.c_str());
  std::_Exit(0);
}

TEST(WavFileWriterDeathTest, FinishAnswersAgainAsItFirstDidWhateverWasAppendedBetween) {
  const std::string path = temp_file("wav-writer-finish-twice.wav");
  const std::string too_large = "cannot write " + path + ": File too large";
  struct Case {
    const char* name;
    rlim_t file_bytes_limit;
    uint32_t data_bytes_limit;
    std::string answer;  // of each finish
  };
  // Reaching the data limit of 80 bytes inside the first block is no failure, so finish still
  // succeeds. With room for 100 frames and 3 bytes, two blocks of 40 pass and the third fails 20
  // whole frames in.
  const Case cases[] = {
      {"every frame written", RLIM_INFINITY, UINT32_MAX, "finished"},
      {"the format's limit reached", RLIM_INFINITY, 10 * 8, "finished"},
      {"a write failed", kFloatWavHeaderBytes + 100 * 8 + 3, UINT32_MAX, too_large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(finish_append_finish(path, c.file_bytes_limit, c.data_bytes_limit), ::testing::ExitedWithCode(0),
                "finish: " + c.answer + "; append: Failed; finish: " + c.answer + "\n");
    std::filesystem::remove(path);
  }
}

TEST(WavFileWriter, AFileThatCannotBeCreatedIsReportedWithTheReason) {
  const std::string directory = temp_file("a-folder");
  std::filesystem::create_directory(directory);
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent-dir/out.wav", "cannot create /nonexistent-dir/out.wav: No such file or directory"},
      {directory, "cannot create " + directory + ": Is a directory"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(WavFileWriter::create(path, 48000, 2, error), nullptr);
    EXPECT_EQ(error, message);
  }
  std::string error;
  EXPECT_EQ(WavFileWriter::create(temp_file("wav-writer-none.wav"), 48000, 0, error), nullptr);
  EXPECT_EQ(error, "a WAV file needs at least one channel");
}

TEST(WavFileWriter, AFormatWhoseFieldsCannotHoldTheChannelsOrTheRateIsRefusedNamingThem) {
  struct Case {
    uint32_t sample_rate;
    uint32_t channel_count;
    const char* error;  // empty when it fits
  };
  // The block align field has 16 bits: 16383 channels of 4 bytes make 65532, while 16384 make
  // 65536, one more than it holds. The 65536 channels would even wrap round to 0 there. The byte
  // rate has 32 bits: 65540 Hz times 65532 is 4294967280 and fits, but one Hz more passes
  // 4294967295. For one channel, 1073741823 times 4 is 4294967292, the last product that fits.
  const Case cases[] = {
      {48000, 1, ""},
      {48000, 16383, ""},
      {48000, 16384, "a WAV file holds at most 16383 channels, not 16384"},
      {48000, 65536, "a WAV file holds at most 16383 channels, not 65536"},
      {65540, 16383, ""},
      {65541, 16383, "a WAV file of 16383 channels has a rate of at most 65540 Hz, not 65541 Hz"},
      {1073741823, 1, ""},
      {1073741824, 1, "a WAV file of 1 channel has a rate of at most 1073741823 Hz, not 1073741824 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel_count) + " channels at " + std::to_string(c.sample_rate) + " Hz");
    std::string error;
    EXPECT_EQ(WavFileWriter::format_fits(c.sample_rate, c.channel_count, error), c.error[0] == '\0');
    // The text starts empty for each case, so a format that fits must also leave it untouched.
    EXPECT_EQ(error, c.error);
  }
}

TEST(WavFileWriter, CreateTakesTheMostChannelsTheBlockAlignFieldHoldsAndRefusesOneMore) {
  const std::string path = temp_file("wav-writer-channels.wav");
  std::string error;
  EXPECT_EQ(WavFileWriter::create(path, 48000, 16384, error), nullptr);
  EXPECT_EQ(error, "a WAV file holds at most 16383 channels, not 16384");
  // The refusal has to come before the file is opened, or an empty file would be left behind.
  EXPECT_FALSE(std::filesystem::exists(path));

  std::unique_ptr<WavFileWriter> writer = WavFileWriter::create(path, 48000, 16383, error);
  ASSERT_NE(writer, nullptr) << error;
  const std::vector<float> sample(1, 0.5f);
  // All the channels share one single-sample buffer, which is enough because only one frame is
  // appended.
  const std::vector<const float*> channels(16383, sample.data());
  ASSERT_EQ(writer->append(channels.data(), 1), Append::Appended);
  ASSERT_TRUE(writer->finish(error)) << error;
  const std::vector<char> bytes = test_support::file_bytes(path);
  expect_header_of(path, 1, 16383 * 4);
  EXPECT_EQ(u16_at(bytes, 22), 16383) << "channels";
  // The unsigned factor keeps the product, 3145536000, from overflowing a signed 32-bit int.
  EXPECT_EQ(u32_at(bytes, 28), 48000u * 16383 * 4) << "byte rate";
  EXPECT_EQ(u16_at(bytes, 32), 16383 * 4) << "block align";
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace framework
