// vornikel-standalone's --wav recording under Xvfb when the program does not finish it: killed,
// refused a write, or its file removed. What it leaves is read from its header, and every wait is on
// the file's growth.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/standalone_run.h"
#include "tests/support/child_process.h"
#include "tests/support/eventually.h"
#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tests/support/xvfb_fixture.h"

namespace {

using namespace std::chrono_literals;
using test_support::kFloatWavHeaderBytes;
using test_support::eventually;
using test_support::RiffChunk;
using test_support::Standalone;
using test_support::wav_frames;

// At 8 bytes a stereo frame, one second of recording is 48000 * 8 = 384000 bytes of samples.
constexpr uint64_t kFramesPerSecond = 48000;
constexpr uint32_t kStereoFrameBytes = 8;  // a stereo float frame

// The header's first three chunks, fmt, fact and data, whatever follows the samples they count.
struct RecordedHeader {
  std::vector<char> bytes;
  std::vector<RiffChunk> chunks;

  // Reads the file once, so the header and the size of `bytes` belong to the same moment. `bytes`
  // is kept because fact_frames() reads its number out of it.
  explicit RecordedHeader(const std::string& path) : bytes(test_support::file_bytes(path)) {
    chunks = test_support::riff_chunks(bytes);
    // Bytes past the counted samples may parse as further chunks; without the cut, laid_out()
    // would refuse such a file.
    if (chunks.size() > 3) chunks.resize(3);
  }
  // Must hold before data_bytes() or fact_frames() is called: both index `chunks` without a check.
  bool laid_out() const {
    return chunks.size() == 3 && chunks[0].id == "fmt " && chunks[1].id == "fact" && chunks[2].id == "data" &&
           chunks[2].offset == kFloatWavHeaderBytes;
  }
  uint32_t data_bytes() const { return chunks[2].size; }
  uint32_t fact_frames() const { return test_support::u32_at(bytes, chunks[1].offset); }
};

class StandaloneRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }
  // Runs after a failed ASSERT too. A missing file is no error here, which the removal test relies
  // on, as it records to a path of its own.
  void TearDown() override { std::filesystem::remove(wav_); }

  test_support::XvfbServer server_{"1280x1024x24"};
  std::string wav_ = test_support::temp_file("standalone-recording.wav");
};

TEST_F(StandaloneRecording, AKilledProgramLeavesAHeaderThatCountsWhatReachedTheFile) {
  Standalone standalone({"--wav", wav_});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  // Two seconds, 96000 frames, are awaited but only one is demanded of the header below, so its
  // counts may lag the samples by up to a second.
  ASSERT_TRUE(eventually([this] { return wav_frames(wav_) >= 2 * kFramesPerSecond; }, 30s)) << "the WAV file stopped growing";
  // SIGKILL cannot be caught, so the header read below is one written while the recording still
  // ran.
  standalone.send_signal(SIGKILL);
  EXPECT_EQ(standalone.exit_status(), -1) << standalone.lines();

  const RecordedHeader header(wav_);
  ASSERT_TRUE(header.laid_out()) << ::testing::PrintToString(header.chunks);
  EXPECT_GE(header.data_bytes(), kFramesPerSecond * kStereoFrameBytes);
  // The header may count fewer bytes than the file holds, but never more.
  EXPECT_LE(header.data_bytes(), header.bytes.size() - kFloatWavHeaderBytes);
  EXPECT_EQ(header.data_bytes() % kStereoFrameBytes, 0u);
  EXPECT_EQ(header.fact_frames(), header.data_bytes() / kStereoFrameBytes);
}

TEST_F(StandaloneRecording, AWriteThatFailsEndsTheRecordingAndTheExitNamesTheReason) {
  // Files may not grow past half a second and 3 bytes of samples. SIGXFSZ comes at its default,
  // as from a shell's ulimit: the program itself makes the write past the limit a failed one.
  constexpr uint64_t kWholeFrames = kFramesPerSecond / 2;
  // 24000 whole frames are 192000 bytes; the 3 extra let the file end inside a frame, which the
  // program then has to cut off.
  const std::string limit = std::to_string(kFloatWavHeaderBytes + kWholeFrames * kStereoFrameBytes + 3);
  const std::string errors = test_support::temp_file("standalone-recording.err");
  // Started directly, since Standalone puts the program first in its arguments and here prlimit
  // must come first. prlimit execs the program, so the signal sent later reaches it.
  test_support::ChildProcess standalone({"prlimit", "--fsize=" + limit, VORNIKEL_STANDALONE, "--wav", wav_}, errors);
  std::string line;
  while (standalone.read_line(line, 20s) && line != "vornikel-standalone: running") {
  }
  ASSERT_EQ(line, "vornikel-standalone: running");
  // Reads the file afresh at each call, so it can be polled while the program runs.
  auto error_text = [&errors] {
    const std::vector<char> bytes = test_support::file_bytes(errors);
    return std::string(bytes.begin(), bytes.end());
  };
  ASSERT_TRUE(eventually([&] { return error_text().find("recording stopped") != std::string::npos; }, 30s))
      << error_text();
  EXPECT_EQ(error_text(),
            "vornikel-standalone: recording stopped after 0.5 seconds: a write to the WAV file failed\n");
  // The failed write ended only the recording; the program runs on until this signal.
  standalone.send_signal(SIGINT);
  std::string rest;
  EXPECT_TRUE(standalone.read_all(rest, 20s));
  EXPECT_EQ(standalone.wait_for_exit(), 1);
  // The first message stays and the exit adds the system's reason, the text of EFBIG.
  EXPECT_EQ(error_text(), "vornikel-standalone: recording stopped after 0.5 seconds: a write to the WAV file failed\n"
                          "vornikel-standalone: cannot write " + wav_ + ": File too large\n");

  const RecordedHeader header(wav_);
  ASSERT_TRUE(header.laid_out()) << ::testing::PrintToString(header.chunks);
  EXPECT_EQ(header.data_bytes(), kWholeFrames * kStereoFrameBytes);
  // The file is back to 192000 bytes of samples, without the 3 that the limit let through.
  EXPECT_EQ(header.bytes.size(), kFloatWavHeaderBytes + header.data_bytes()) << "the cut frame is gone";
  EXPECT_EQ(header.fact_frames(), kWholeFrames);
  std::filesystem::remove(errors);
}

TEST_F(StandaloneRecording, AFileRemovedWhileRecordingIsSaidAtTheExitWithStatusOne) {
  enum class Removal { TheFile, ItsFolder };
  for (const Removal removal : {Removal::TheFile, Removal::ItsFolder}) {
    SCOPED_TRACE(removal == Removal::TheFile ? "the file unlinked" : "its folder removed");
    const std::filesystem::path folder = test_support::temp_file("standalone-recording-folder");
    std::filesystem::create_directory(folder);
    const std::string path = (folder / "take.wav").string();
    Standalone standalone({"--wav", path});
    ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
    // Samples must have arrived first, so that the removal hits a recording under way and not a
    // file still to be created.
    ASSERT_TRUE(eventually([&path] { return wav_frames(path) > 0; }, 30s)) << "the WAV file did not grow";
    if (removal == Removal::TheFile) {
      // An unlinked file stays writable through an open descriptor, so no write need fail to
      // reveal the loss.
      std::filesystem::remove(path);
    } else {
      std::filesystem::remove_all(folder);
    }
    standalone.send_signal(SIGINT);
    EXPECT_EQ(standalone.exit_status(), 1) << standalone.lines();
    // Checked after exit_status(), which adds the remaining output to lines(). Nothing may follow
    // the stopping line, unlike a good run, which also prints "stopped".
    EXPECT_TRUE(standalone.lines().ends_with("vornikel-standalone: stopping: SIGINT\n")) << standalone.lines();
    EXPECT_EQ(standalone.errors(), "vornikel-standalone: " + path + " was removed while recording\n");
    // Clears the folder left when only the file was removed; when it is already gone, this does
    // nothing.
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
