#include "tools/plugin-host/wav_writer.h"

#include "framework/standalone/wav_file_writer.h"

namespace plugin_host {

bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error) {
  const uint64_t frames = channels.empty() ? 0 : channels[0].size();
  if (channels.empty() || channels.size() > UINT16_MAX || frames > UINT32_MAX) {
    error = "nothing to write, or too much for one WAV file";
    return false;
  }
  std::vector<const float*> buffers;
  for (const std::vector<float>& channel : channels) {
    if (channel.size() != frames) {
      error = "channels of different lengths";
      return false;
    }
    buffers.push_back(channel.data());
  }
  std::unique_ptr<framework::WavFileWriter> writer =
      framework::WavFileWriter::create(path, sample_rate, static_cast<uint16_t>(channels.size()), error);
  if (writer == nullptr) return false;
  if (!writer->append(buffers.data(), static_cast<uint32_t>(frames))) {
    writer->finish(error);
    error = "nothing to write, or too much for one WAV file";
    return false;
  }
  return writer->finish(error);
}

}  // namespace plugin_host
