#include "framework/standalone/wav_file_writer.h"

#include <utility>
#include <vector>

namespace framework {
namespace {

constexpr uint16_t kIeeeFloatFormat = 3;
// A format other than PCM has the extension size field (0 here) in its fmt chunk, and a fact chunk
// holding the frame count.
constexpr uint32_t kFormatChunkSize = 18;
constexpr uint32_t kFactChunkSize = 4;
constexpr uint32_t kChunkHeaderBytes = 8;
constexpr uint32_t kHeaderBytesAfterRiffSize =
    4 + kChunkHeaderBytes + kFormatChunkSize + kChunkHeaderBytes + kFactChunkSize + kChunkHeaderBytes;
constexpr long kRiffSizeOffset = 4;
// After "RIFF", its size and "WAVE": the fmt chunk, then the fact chunk's header.
constexpr long kFactFramesOffset = 12 + kChunkHeaderBytes + kFormatChunkSize + kChunkHeaderBytes;
constexpr long kDataSizeOffset = kFactFramesOffset + kFactChunkSize + 4;  // past the "data" id

void put_u16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void put_u32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
}

void put_text(std::vector<unsigned char>& out, const char (&text)[5]) { out.insert(out.end(), text, text + 4); }

bool write_u32_at(std::FILE* file, long offset, uint32_t v) {
  std::vector<unsigned char> bytes;
  put_u32(bytes, v);
  return std::fseek(file, offset, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

std::unique_ptr<WavFileWriter> WavFileWriter::create(const std::string& path, uint32_t sample_rate,
                                                     uint16_t channel_count, std::string& error) {
  if (channel_count == 0) {
    error = "a WAV file needs at least one channel";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot create " + path;
    return nullptr;
  }
  std::unique_ptr<WavFileWriter> writer(new WavFileWriter(file, path, channel_count));
  if (!writer->write_header(sample_rate, 0)) {
    error = "cannot write " + path;
    return nullptr;
  }
  return writer;
}

WavFileWriter::WavFileWriter(std::FILE* file, std::string path, uint16_t channel_count)
    : file_(file), path_(std::move(path)), channel_count_(channel_count) {}

WavFileWriter::~WavFileWriter() {
  std::string ignored;
  finish(ignored);
}

bool WavFileWriter::write_header(uint32_t sample_rate, uint32_t data_bytes) {
  const uint16_t block_align = static_cast<uint16_t>(channel_count_ * sizeof(float));
  std::vector<unsigned char> header;
  put_text(header, "RIFF");
  put_u32(header, kHeaderBytesAfterRiffSize + data_bytes);
  put_text(header, "WAVE");
  put_text(header, "fmt ");
  put_u32(header, kFormatChunkSize);
  put_u16(header, kIeeeFloatFormat);
  put_u16(header, channel_count_);
  put_u32(header, sample_rate);
  put_u32(header, sample_rate * block_align);
  put_u16(header, block_align);
  put_u16(header, 32);
  put_u16(header, 0);  // extension size: none
  put_text(header, "fact");
  put_u32(header, kFactChunkSize);
  put_u32(header, data_bytes / block_align);
  put_text(header, "data");
  put_u32(header, data_bytes);
  return std::fwrite(header.data(), 1, header.size(), file_) == header.size() && std::fflush(file_) == 0;
}

uint64_t WavFileWriter::max_frames(uint16_t channel_count) {
  return (UINT32_MAX - kHeaderBytesAfterRiffSize) / (uint64_t{channel_count} * sizeof(float));
}

bool WavFileWriter::append(const float* const* channels, uint32_t frames) {
  if (file_ == nullptr || failed_) return false;
  const uint64_t bytes = uint64_t{frames} * channel_count_ * sizeof(float);
  if (bytes > UINT32_MAX - kHeaderBytesAfterRiffSize - data_bytes_) {
    failed_ = true;
    return false;
  }
  std::vector<float>& interleaved = interleaved_;
  interleaved.clear();
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channel_count_; ++c) interleaved.push_back(channels[c][i]);
  }
  // The samples go out in memory order: x86-64 is little-endian, like the format.
  if (std::fwrite(interleaved.data(), sizeof(float), interleaved.size(), file_) != interleaved.size() ||
      std::fflush(file_) != 0) {
    failed_ = true;
    return false;
  }
  data_bytes_ += static_cast<uint32_t>(bytes);
  return true;
}

bool WavFileWriter::finish(std::string& error) {
  if (file_ == nullptr) return !failed_;
  const auto frames = static_cast<uint32_t>(data_bytes_ / (channel_count_ * sizeof(float)));
  const bool sized = !failed_ && write_u32_at(file_, kRiffSizeOffset, kHeaderBytesAfterRiffSize + data_bytes_) &&
                     write_u32_at(file_, kFactFramesOffset, frames) &&
                     write_u32_at(file_, kDataSizeOffset, data_bytes_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  failed_ = failed_ || !sized || !closed;
  if (failed_) error = "cannot write " + path_;
  return !failed_;
}

}  // namespace framework
