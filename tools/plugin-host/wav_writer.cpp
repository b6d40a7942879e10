/*
 * Turns equally long float channels into a WAV file without building the whole file in memory.
 * float_wav checks the channels, makes the header and returns a total length with a callback; the
 * samples are interleaved only when that callback runs. write_float_wav does both steps in one
 * call, so its caller need not keep the channels any longer than that.
 */
#include "tools/plugin-host/wav_writer.h"

#include <algorithm>

#include "framework/standalone/wav_file_writer.h"
#include "tools/plugin-host/counted.h"
#include "tools/plugin-host/outputs/output_files.h"

namespace plugin_host {
namespace {

using framework::WavFileWriter;

// True when the format holds the channels: the growing writer would stop at its limit and keep part
// of them.
bool channels_fit(uint32_t sample_rate, const std::vector<std::vector<float>>& channels, std::string& error) {
  // Clamped before narrowing, because a plain cast would wrap: 2^32 + 2 channels would pass for 2.
  const auto count = static_cast<uint32_t>(std::min<size_t>(channels.size(), UINT32_MAX));
  if (!WavFileWriter::format_fits(sample_rate, count, error)) return false;
  const uint64_t frames = channels[0].size();
  const uint64_t most = WavFileWriter::max_frames(static_cast<uint16_t>(count));
  if (frames > most) {
    error = std::to_string(frames) + " frames are more than a float WAV file of " +
            counted(count, "channel") + " holds (" + counted(most, "frame") + ")";
    return false;
  }
  // Every channel is compared with the first, whose length sizes the data and bounds the loops; a
  // shorter one would be read past its end.
  if (std::ranges::any_of(channels, [frames](const std::vector<float>& channel) { return channel.size() != frames; })) {
    error = "channels of different lengths";
    return false;
  }
  return true;
}

// The samples frame by frame, a stretch at a time, in memory order: x86-64 is little-endian, like
// the format.
bool write_interleaved(const std::vector<std::vector<float>>& channels, const ByteWriter& write) {
  constexpr size_t kStretchFrames = 8192;
  const size_t frames = channels[0].size();
  // One buffer serves every stretch. With 2 channels it holds 16384 floats; 20000 frames go out as
  // stretches of 8192, 8192 and 3616, the last filling only 28928 bytes of it.
  std::vector<float> stretch(kStretchFrames * channels.size());
  for (size_t start = 0; start < frames; start += kStretchFrames) {
    const size_t count = std::min(kStretchFrames, frames - start);
    float* sample = stretch.data();
    for (size_t i = start; i < start + count; ++i) {
      for (const std::vector<float>& channel : channels) *sample++ = channel[i];
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(stretch.data());
    if (!write({bytes, count * channels.size() * sizeof(float)})) return false;
  }
  return true;
}

}  // namespace

std::optional<OutputBytes> float_wav(uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                                     std::string& error) {
  if (!channels_fit(sample_rate, channels, error)) return std::nullopt;
  // For example 48000 frames of 2 channels make 384000 bytes. channels_fit has already held the
  // frames to the format's limit, before the size is narrowed for the header.
  const uint64_t data_bytes = channels[0].size() * channels.size() * sizeof(float);
  const std::vector<uint8_t> header = WavFileWriter::header(sample_rate, static_cast<uint16_t>(channels.size()),
                                                            static_cast<uint32_t>(data_bytes));
  return OutputBytes{.length = header.size() + data_bytes,
                     .produce = [header, &channels](const ByteWriter& write) {
                       return write(header) && write_interleaved(channels, write);
                     }};
}

bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error) {
  const std::optional<OutputBytes> bytes = float_wav(sample_rate, channels, error);
  return bytes && write_output(path, *bytes, error);
}

}  // namespace plugin_host
