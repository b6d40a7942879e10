#include "tools/plugin-host/wav_writer.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <system_error>

#include "framework/standalone/wav_file_writer.h"

namespace plugin_host {
namespace {

using framework::WavFileWriter;

// The channels' buffers, when the format holds them all: the writer would stop at its limit and
// keep part of them.
bool channels_fit(uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                  std::vector<const float*>& buffers, std::string& error) {
  const auto count = static_cast<uint32_t>(std::min<size_t>(channels.size(), UINT32_MAX));
  if (!WavFileWriter::format_fits(sample_rate, count, error)) return false;
  const uint64_t frames = channels[0].size();
  const uint64_t most = WavFileWriter::max_frames(static_cast<uint16_t>(count));
  if (frames > most) {
    error = std::to_string(frames) + " frames are more than a float WAV file of " + std::to_string(count) +
            " channels holds (" + std::to_string(most) + " frames)";
    return false;
  }
  for (const std::vector<float>& channel : channels) {
    if (channel.size() != frames) {
      error = "channels of different lengths";
      return false;
    }
    buffers.push_back(channel.data());
  }
  return true;
}

}  // namespace

bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error) {
  std::vector<const float*> buffers;
  if (!channels_fit(sample_rate, channels, buffers, error)) return false;
  std::unique_ptr<WavFileWriter> writer =
      WavFileWriter::create(path, sample_rate, static_cast<uint32_t>(buffers.size()), error);
  if (writer == nullptr) return false;
  const WavFileWriter::Append appended = writer->append(buffers.data(), static_cast<uint32_t>(channels[0].size()));
  assert(appended != WavFileWriter::Append::Full);  // channels_fit checked the length
  if (writer->finish(error) && appended == WavFileWriter::Append::Appended) return true;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace plugin_host
