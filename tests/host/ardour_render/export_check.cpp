// Checks the WAV that Ardour exported from its master bus: a stereo 32-bit float file, exactly
// silent before the note, then a tone of the expected pitch while the key is held.
// Usage: ardour_export_check <file.wav> <on sample> <off sample> <expected Hz>
// Prints PASS or one FAIL line per broken expectation; exits 0 only on PASS.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"
#include "tests/support/signal_measure.h"

namespace {

constexpr uint16_t kIeeeFloat = 3;
constexpr uint16_t kChannels = 2;
constexpr double kSampleRate = 48000.0;
// The pitch is read after the key contacts and the voicing smoothers have settled.
constexpr double kSettleS = 0.25;
// The tone must start within this time of the note: a host delay, not a lost note.
constexpr double kOnsetLimitS = 0.05;
// Both rates are equal, so Ardour does not resample: the pitch holds far better than this.
constexpr double kPitchTolerance = 0.0005;
constexpr double kMinimumHeldRms = 0.01;

struct StereoWav {
  std::vector<float> channels[kChannels];
  double sample_rate = 0.0;
};

// Walks the RIFF chunks (Ardour adds fact, PEAK and bext ones) to the format and the data.
std::optional<StereoWav> read_stereo_float_wav(const std::string& path, std::string& error) {
  const std::vector<char> bytes = test_support::file_bytes(path);
  const std::vector<test_support::RiffChunk> chunks = test_support::riff_chunks(bytes);
  if (chunks.empty()) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  StereoWav wav;
  bool format_ok = false;
  for (const test_support::RiffChunk& chunk : chunks) {
    const size_t body = chunk.offset;
    if (chunk.id == "fmt " && chunk.size >= 16) {
      format_ok = test_support::u16_at(bytes, body) == kIeeeFloat && test_support::u16_at(bytes, body + 2) == kChannels &&
                  test_support::u16_at(bytes, body + 14) == 32;
      wav.sample_rate = test_support::u32_at(bytes, body + 4);
    } else if (chunk.id == "data" && format_ok) {
      const size_t frames = chunk.size / (kChannels * sizeof(float));
      for (std::vector<float>& channel : wav.channels) channel.resize(frames);
      for (size_t frame = 0; frame < frames; ++frame) {
        for (size_t c = 0; c < kChannels; ++c) {
          std::memcpy(&wav.channels[c][frame], bytes.data() + body + (frame * kChannels + c) * sizeof(float),
                      sizeof(float));
        }
      }
      return wav;
    }
  }
  error = format_ok ? "no data chunk" : "not a stereo 32-bit float WAV";
  return std::nullopt;
}

bool parse_size(std::string_view text, size_t& value) {
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && end == text.data() + text.size();
}

// Index of the first non-zero sample, or the span's size.
size_t first_sound(std::span<const float> signal) {
  for (size_t i = 0; i < signal.size(); ++i) {
    if (signal[i] != 0.0f) return i;
  }
  return signal.size();
}

// One FAIL line per broken expectation on one channel; true when none broke.
bool check_channel(const char* name, std::span<const float> signal, size_t on, size_t off, double expected_hz) {
  bool ok = true;
  const auto fail = [&](const std::string& what) {
    std::printf("FAIL: %s channel: %s\n", name, what.c_str());
    ok = false;
  };
  if (test_support::count_non_finite(signal) != 0) fail("NaN or infinity in the export");
  const size_t onset = first_sound(signal);
  if (onset < on) fail("sound at sample " + std::to_string(onset) + ", before the note at " + std::to_string(on));
  if (onset > on + static_cast<size_t>(kOnsetLimitS * kSampleRate)) fail("no sound after the note");
  const std::span<const float> held = signal.subspan(on + static_cast<size_t>(kSettleS * kSampleRate),
                                                     off - on - static_cast<size_t>(kSettleS * kSampleRate));
  const double held_rms = test_support::rms(held);
  if (!(held_rms > kMinimumHeldRms)) fail("the held note is too quiet (RMS " + std::to_string(held_rms) + ")");
  const double pitch_hz = test_support::partial_frequency_hz(held, kSampleRate, expected_hz);
  if (!(std::fabs(pitch_hz / expected_hz - 1.0) < kPitchTolerance)) {
    fail("fundamental " + std::to_string(pitch_hz) + " Hz, expected " + std::to_string(expected_hz) + " Hz");
  }
  if (ok) std::printf("%s channel: sound from sample %zu, %.3f Hz, RMS %.4f\n", name, onset, pitch_hz, held_rms);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  size_t on = 0;
  size_t off = 0;
  double expected_hz = 0.0;
  if (argc != 5 || !parse_size(argv[2], on) || !parse_size(argv[3], off) ||
      std::from_chars(argv[4], argv[4] + std::strlen(argv[4]), expected_hz).ec != std::errc() ||
      off <= on + static_cast<size_t>(2 * kSettleS * kSampleRate)) {
    std::fputs("usage: ardour_export_check <file.wav> <on sample> <off sample> <expected Hz>\n", stderr);
    return 2;
  }
  std::string error;
  const std::optional<StereoWav> wav = read_stereo_float_wav(argv[1], error);
  if (!wav) {
    std::printf("FAIL: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (wav->sample_rate != kSampleRate || wav->channels[0].size() < off) {
    std::printf("FAIL: expected at least %zu frames at %.0f Hz, got %zu at %.0f Hz\n", off, kSampleRate,
                wav->channels[0].size(), wav->sample_rate);
    return 1;
  }
  const bool left = check_channel("left", wav->channels[0], on, off, expected_hz);
  const bool right = check_channel("right", wav->channels[1], on, off, expected_hz);
  if (!left || !right) return 1;
  std::puts("PASS");
  return 0;
}
