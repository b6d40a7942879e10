#include "tools/plugin-host/wav_writer.h"

#include <algorithm>
#include <cstring>

#include "framework/standalone/wav_file_writer.h"
#include "tools/plugin-host/counted.h"
#include "tools/plugin-host/output_files.h"

namespace plugin_host {
namespace {

using framework::WavFileWriter;

// True when the format holds the channels: the growing writer would stop at its limit and keep part
// of them.
bool channels_fit(uint32_t sample_rate, const std::vector<std::vector<float>>& channels, std::string& error) {
  const auto count = static_cast<uint32_t>(std::min<size_t>(channels.size(), UINT32_MAX));
  if (!WavFileWriter::format_fits(sample_rate, count, error)) return false;
  const uint64_t frames = channels[0].size();
  const uint64_t most = WavFileWriter::max_frames(static_cast<uint16_t>(count));
  if (frames > most) {
    error = std::to_string(frames) + " frames are more than a float WAV file of " +
            counted(count, "channel") + " holds (" + counted(most, "frame") + ")";
    return false;
  }
  if (std::ranges::any_of(channels, [frames](const std::vector<float>& channel) { return channel.size() != frames; })) {
    error = "channels of different lengths";
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> float_wav_bytes(uint32_t sample_rate,
                                                    const std::vector<std::vector<float>>& channels,
                                                    std::string& error) {
  if (!channels_fit(sample_rate, channels, error)) return std::nullopt;
  const size_t frames = channels[0].size();
  const size_t data_bytes = frames * channels.size() * sizeof(float);
  std::vector<uint8_t> bytes = WavFileWriter::header(sample_rate, static_cast<uint16_t>(channels.size()),
                                                     static_cast<uint32_t>(data_bytes));
  const size_t header_bytes = bytes.size();
  bytes.resize(header_bytes + data_bytes);
  // The samples in memory order: x86-64 is little-endian, like the format.
  uint8_t* sample = bytes.data() + header_bytes;
  for (size_t i = 0; i < frames; ++i) {
    for (const std::vector<float>& channel : channels) {
      std::memcpy(sample, &channel[i], sizeof(float));
      sample += sizeof(float);
    }
  }
  return bytes;
}

bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error) {
  const std::optional<std::vector<uint8_t>> bytes = float_wav_bytes(sample_rate, channels, error);
  return bytes && write_output(path, *bytes, error);
}

}  // namespace plugin_host
