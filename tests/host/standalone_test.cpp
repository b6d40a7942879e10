// vornikel-standalone end to end under Xvfb: xdotool plays its computer keyboard, and the notes
// are found in what it writes (the dummy backend's WAV file, or a JACK recording) by their
// envelope, never by the wall clock.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/gui_host.h"
#include "tests/host/standalone_run.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/signal_measure.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tests/support/xvfb_fixture.h"
#include "tools/plugin-host/host_window.h"

namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::kMiddleC;
using test_support::Standalone;
using test_support::send_close_message;
using test_support::wav_frames;
using test_support::kFloatWavHeaderBytes;
using test_support::RiffChunk;
using test_support::run_program;
using test_support::temp_file;
using test_support::xdotool;

constexpr double kRate = 48000.0;
constexpr double kCAbove = 523.25;

// Waits, within a bound, until the WAV file holds `seconds` more audio than at `from`; the frame
// count it reached.
uint64_t wait_for_audio(const std::string& path, uint64_t from, double seconds) {
  const uint64_t wanted = from + static_cast<uint64_t>(seconds * kRate);
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  uint64_t frames = wav_frames(path);
  while (frames < wanted && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
    frames = wav_frames(path);
  }
  EXPECT_GE(frames, wanted) << "the WAV file stopped growing";
  return frames;
}

// True when the header's sizes and frame count cover exactly the samples that follow it.
bool wav_is_complete(const std::string& path) {
  const std::vector<char> bytes = test_support::file_bytes(path);
  const std::vector<RiffChunk> chunks = test_support::riff_chunks(bytes);
  if (chunks.size() != 3 || chunks[1].id != "fact" || chunks[2].id != "data") return false;
  const uint32_t sample_bytes = chunks[2].size;
  return test_support::u32_at(bytes, 4) == bytes.size() - 8 && chunks[2].offset + sample_bytes == bytes.size() &&
         sample_bytes % 8 == 0 && test_support::u32_at(bytes, chunks[1].offset) == sample_bytes / 8;
}

std::vector<float> channel(const std::vector<float>& interleaved, size_t channels, size_t which) {
  std::vector<float> samples;
  for (size_t i = which; i < interleaved.size(); i += channels) samples.push_back(interleaved[i]);
  return samples;
}

// A stretch of the signal whose envelope stays above a quarter of its loudest level, in frames.
struct Note {
  size_t begin = 0;
  size_t end = 0;
};

// The notes of a signal, from its RMS envelope in 10 ms frames.
std::vector<Note> notes_by_envelope(const std::vector<float>& samples, double rate) {
  const size_t window = static_cast<size_t>(rate / 100.0);
  std::vector<double> envelope;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    envelope.push_back(test_support::rms(std::span<const float>(samples).subspan(at, window)));
  }
  double loudest = 0.0;
  for (double level : envelope) loudest = std::max(loudest, level);
  std::vector<Note> notes;
  if (loudest < 1e-3) return notes;
  for (size_t i = 0; i < envelope.size(); ++i) {
    if (envelope[i] < loudest * 0.25) continue;
    if (notes.empty() || notes.back().end != i * window) notes.push_back({i * window, i * window});
    notes.back().end = (i + 1) * window;
  }
  return notes;
}

// The pitch of a note, measured between its first and last 100 ms.
double pitch_of(const std::vector<float>& samples, const Note& note, double rate, double near_hz) {
  const size_t margin = static_cast<size_t>(rate / 10.0);
  if (note.end - note.begin <= 2 * margin) return 0.0;
  const std::span<const float> steady =
      std::span<const float>(samples).subspan(note.begin + margin, note.end - note.begin - 2 * margin);
  return test_support::partial_frequency_hz(steady, rate, near_hz);
}

class StandaloneGui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }
  // The left channel of the finished WAV file.
  std::vector<float> recorded() const { return channel(test_support::wav_samples(wav_), 2, 0); }

  test_support::XvfbServer server_{"1280x1024x24"};
  std::string wav_ = temp_file("standalone.wav");
};

TEST_F(StandaloneGui, AKeyHeldPastTheAutoRepeatDelayPlaysOneMiddleCUntilItsRelease) {
  Standalone standalone({"--wav", wav_});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  const std::optional<uint32_t> window = standalone.focused_window();
  ASSERT_TRUE(window.has_value());
  const uint64_t pressed = wav_frames(wav_);
  ASSERT_TRUE(xdotool({"keydown", "a"}));
  // Held for a second and a half, well past the server's auto-repeat delay of 660 ms.
  wait_for_audio(wav_, pressed, 1.5);
  ASSERT_TRUE(xdotool({"keyup", "a"}));
  wait_for_audio(wav_, wav_frames(wav_), 0.5);
  ASSERT_TRUE(send_close_message(*window));
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
  EXPECT_TRUE(wav_is_complete(wav_));

  const std::vector<float> left = recorded();
  const std::vector<Note> notes = notes_by_envelope(left, kRate);
  ASSERT_EQ(notes.size(), 1u) << "one press, one note: the repeats are not notes";
  EXPECT_GE(notes[0].begin, pressed);
  // Held well past the repeat delay: the press may reach the program a little late on a loaded
  // machine, which shortens the note by as much but never brings the delay near.
  EXPECT_GT(notes[0].end - notes[0].begin, static_cast<size_t>(1.0 * kRate));
  EXPECT_LT(notes[0].end, left.size() - static_cast<size_t>(0.3 * kRate)) << "released before the end";
  EXPECT_NEAR(pitch_of(left, notes[0], kRate, kMiddleC), kMiddleC, kMiddleC * 0.005);
  std::filesystem::remove(wav_);
}

TEST_F(StandaloneGui, XThenAPlaysTheCAnOctaveAbove) {
  Standalone standalone({"--wav", wav_});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  ASSERT_TRUE(standalone.focused_window().has_value());
  ASSERT_TRUE(xdotool({"key", "x"}));
  ASSERT_TRUE(xdotool({"keydown", "a"}));
  wait_for_audio(wav_, wav_frames(wav_), 0.8);
  ASSERT_TRUE(xdotool({"keyup", "a"}));
  wait_for_audio(wav_, wav_frames(wav_), 0.3);
  standalone.send_signal(SIGINT);
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
  EXPECT_TRUE(wav_is_complete(wav_));

  const std::vector<float> left = recorded();
  const std::vector<Note> notes = notes_by_envelope(left, kRate);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(pitch_of(left, notes[0], kRate, kCAbove), kCAbove, kCAbove * 0.005);
  std::filesystem::remove(wav_);
}

TEST_F(StandaloneGui, MovingTheFocusToAnotherWindowReleasesTheHeldKey) {
  Standalone standalone({"--wav", wav_});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  ASSERT_TRUE(standalone.focused_window().has_value());
  std::string error;
  const std::unique_ptr<plugin_host::HostWindow> other = plugin_host::HostWindow::open(0, 200, 100, error);
  ASSERT_NE(other, nullptr) << error;
  ASSERT_TRUE(xdotool({"keydown", "a"}));
  wait_for_audio(wav_, wav_frames(wav_), 0.8);
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(other->id())}));
  const uint64_t moved = wav_frames(wav_);
  // The key stays down a second and a half longer, in the other window's keeping.
  wait_for_audio(wav_, moved, 1.5);
  ASSERT_TRUE(xdotool({"keyup", "a"}));
  standalone.send_signal(SIGTERM);
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
  EXPECT_TRUE(wav_is_complete(wav_));

  const std::vector<float> left = recorded();
  const std::vector<Note> notes = notes_by_envelope(left, kRate);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_LT(notes[0].end, moved + static_cast<size_t>(0.3 * kRate)) << "the note outlived the focus";
  std::filesystem::remove(wav_);
}

// How a run is asked to end.
enum class Ending { CloseMessage, Interrupt, Terminate };

class StandaloneEnding : public StandaloneGui, public ::testing::WithParamInterface<Ending> {};

TEST_P(StandaloneEnding, EndsWithStatusZeroAndACompleteWavFile) {
  Standalone standalone({"--wav", wav_});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  const std::optional<uint32_t> window = standalone.focused_window();
  ASSERT_TRUE(window.has_value());
  wait_for_audio(wav_, 0, 0.2);
  switch (GetParam()) {
    case Ending::CloseMessage: ASSERT_TRUE(send_close_message(*window)); break;
    case Ending::Interrupt: standalone.send_signal(SIGINT); break;
    case Ending::Terminate: standalone.send_signal(SIGTERM); break;
  }
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
  EXPECT_NE(standalone.lines().find("vornikel-standalone: stopped"), std::string::npos) << standalone.lines();
  EXPECT_TRUE(wav_is_complete(wav_));
  EXPECT_GE(wav_frames(wav_), static_cast<uint64_t>(0.2 * kRate));
  std::filesystem::remove(wav_);
}

INSTANTIATE_TEST_SUITE_P(EachWay, StandaloneEnding,
                         ::testing::Values(Ending::CloseMessage, Ending::Interrupt, Ending::Terminate));

TEST(StandaloneWithoutDisplay, SaysSoAndFails) {
  std::string output;
  ChildProcess process({"sh", "-c", std::string("DISPLAY= exec '") + VORNIKEL_STANDALONE + "' --dummy 2>&1"});
  ASSERT_TRUE(process.read_all(output, 20s));
  EXPECT_EQ(process.wait_for_exit(), 1);
  EXPECT_NE(output.find("vornikel-standalone: cannot open the editor window"), std::string::npos) << output;
}

}  // namespace
