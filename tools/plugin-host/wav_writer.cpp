#include "tools/plugin-host/wav_writer.h"

#include <fstream>

namespace plugin_host {
namespace {

constexpr uint16_t kIeeeFloatFormat = 3;
constexpr uint32_t kFormatChunkSize = 16;
constexpr uint32_t kHeaderBytesAfterRiffSize = 4 + 8 + kFormatChunkSize + 8;  // "WAVE", fmt chunk, data header

void put_u16(std::ofstream& out, uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put_u32(std::ofstream& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((v >> shift) & 0xff));
}

}  // namespace

bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error) {
  const uint64_t frames = channels.empty() ? 0 : channels[0].size();
  const uint64_t channel_count = channels.size();
  const uint64_t data_bytes = frames * channel_count * sizeof(float);
  if (channel_count == 0 || channel_count > UINT16_MAX || data_bytes > UINT32_MAX - kHeaderBytesAfterRiffSize) {
    error = "nothing to write, or too much for one WAV file";
    return false;
  }
  for (const std::vector<float>& channel : channels) {
    if (channel.size() != frames) {
      error = "channels of different lengths";
      return false;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint16_t block_align = static_cast<uint16_t>(channel_count * sizeof(float));
  out.write("RIFF", 4);
  put_u32(out, static_cast<uint32_t>(kHeaderBytesAfterRiffSize + data_bytes));
  out.write("WAVEfmt ", 8);
  put_u32(out, kFormatChunkSize);
  put_u16(out, kIeeeFloatFormat);
  put_u16(out, static_cast<uint16_t>(channel_count));
  put_u32(out, sample_rate);
  put_u32(out, sample_rate * block_align);
  put_u16(out, block_align);
  put_u16(out, 32);
  out.write("data", 4);
  put_u32(out, static_cast<uint32_t>(data_bytes));
  for (uint64_t i = 0; i < frames; ++i) {
    // The samples go out in memory order: x86-64 is little-endian, like the format.
    for (const std::vector<float>& channel : channels) {
      out.write(reinterpret_cast<const char*>(&channel[i]), sizeof(float));
    }
  }
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace plugin_host
