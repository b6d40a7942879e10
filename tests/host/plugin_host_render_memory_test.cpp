// A long render holds its audio once: the channels, written into the WAV file a stretch at a time,
// with no second copy of them as the file's bytes. Slow: five minutes of audio are rendered.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/host/plugin_host_run.h"
#include "tests/support/temp_file.h"

namespace plugin_host {
namespace {

using testing::DirectRun;
using testing::run_host_directly;

// Five minutes of stereo at 48 kHz: a WAV file of 115 MB.
constexpr uint64_t kLongFrames = 5 * 60 * 48000;

DirectRun render_frames(uint64_t frames, const std::string& out) {
  return run_host_directly({"render", VORNIKEL_CLAP_FILE, "--frames", std::to_string(frames), "--out", out});
}

// The peak of a tiny render is what the program, the plug-in and their runtime take; a long one
// may add its channels and a little, never their bytes twice.
TEST(PluginHostRenderMemory, ALongRenderHoldsItsAudioOnce) {
  const std::string tiny_wav = test_support::temp_file("vornikel-memory-tiny.wav");
  const std::string long_wav = test_support::temp_file("vornikel-memory-long.wav");
  const DirectRun tiny = render_frames(4800, tiny_wav);
  ASSERT_EQ(tiny.status, 0) << tiny.standard_error;
  const DirectRun long_render = render_frames(kLongFrames, long_wav);
  ASSERT_EQ(long_render.status, 0) << long_render.standard_error;
  const uintmax_t wav_bytes = std::filesystem::file_size(long_wav);
  std::filesystem::remove(tiny_wav);
  std::filesystem::remove(long_wav);
  EXPECT_EQ(wav_bytes, 58 + kLongFrames * 2 * sizeof(float));
  const double peak_bytes = 1024.0 * static_cast<double>(long_render.peak_memory_kb);
  const double bound_bytes = 1024.0 * static_cast<double>(tiny.peak_memory_kb) + 1.25 * static_cast<double>(wav_bytes);
  EXPECT_LE(peak_bytes, bound_bytes) << "a tiny render's peak: " << tiny.peak_memory_kb << " kB, the long one's: "
                                     << long_render.peak_memory_kb << " kB, its WAV file " << wav_bytes << " bytes";
}

}  // namespace
}  // namespace plugin_host
