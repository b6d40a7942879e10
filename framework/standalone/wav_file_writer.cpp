#include "framework/standalone/wav_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "framework/standalone/write_all.h"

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
constexpr size_t kHeaderBytes = 8 + kHeaderBytesAfterRiffSize;
// The RIFF size counts the header's bytes after it as well, in 32 bits.
constexpr uint32_t kMostDataBytes = UINT32_MAX - kHeaderBytesAfterRiffSize;
// A frame's bytes go into the 16-bit block align field.
constexpr uint32_t kMostChannels = UINT16_MAX / sizeof(float);

using Header = std::array<unsigned char, kHeaderBytes>;

// Fills a header from its start, little-endian as the format wants.
class HeaderFiller {
 public:
  explicit HeaderFiller(Header& header) : header_(header) {}
  void u16(uint16_t v) {
    header_[at_++] = static_cast<unsigned char>(v & 0xff);
    header_[at_++] = static_cast<unsigned char>(v >> 8);
  }
  void u32(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) header_[at_++] = static_cast<unsigned char>((v >> shift) & 0xff);
  }
  void text(const char (&text)[5]) {
    for (int i = 0; i < 4; ++i) header_[at_++] = static_cast<unsigned char>(text[i]);
  }

 private:
  Header& header_;
  size_t at_ = 0;
};

Header header_for(uint32_t sample_rate, uint16_t channel_count, uint32_t data_bytes) {
  const auto block_bytes = static_cast<uint16_t>(channel_count * sizeof(float));
  Header header{};
  HeaderFiller out(header);
  out.text("RIFF");
  out.u32(kHeaderBytesAfterRiffSize + data_bytes);
  out.text("WAVE");
  out.text("fmt ");
  out.u32(kFormatChunkSize);
  out.u16(kIeeeFloatFormat);
  out.u16(channel_count);
  out.u32(sample_rate);
  out.u32(sample_rate * block_bytes);
  out.u16(block_bytes);
  out.u16(32);
  out.u16(0);  // extension size: none
  out.text("fact");
  out.u32(kFactChunkSize);
  out.u32(data_bytes / block_bytes);
  out.text("data");
  out.u32(data_bytes);
  return header;
}

std::string reason(int errno_value) { return std::strerror(errno_value); }

}  // namespace

std::unique_ptr<WavFileWriter> WavFileWriter::create(const std::string& path, uint32_t sample_rate,
                                                     uint32_t channel_count, std::string& error,
                                                     uint32_t data_bytes_limit) {
  if (!format_fits(sample_rate, channel_count, error)) return nullptr;
  // Not O_APPEND: the header's positioned writes would then land at the end.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot create " + path + ": " + reason(errno);
    return nullptr;
  }
  const auto channels = static_cast<uint16_t>(channel_count);
  const Header header = header_for(sample_rate, channels, 0);
  if (write_all(fd, header.data(), header.size()) != header.size()) {
    error = "cannot write " + path + ": " + reason(errno);
    ::close(fd);
    ::unlink(path.c_str());
    return nullptr;
  }
  return std::unique_ptr<WavFileWriter>(
      new WavFileWriter(fd, path, sample_rate, channels, std::min(data_bytes_limit, kMostDataBytes)));
}

bool WavFileWriter::format_fits(uint32_t sample_rate, uint32_t channel_count, std::string& error) {
  if (channel_count == 0) {
    error = "a WAV file needs at least one channel";
    return false;
  }
  if (channel_count > kMostChannels) {
    error = "a WAV file holds at most " + std::to_string(kMostChannels) + " channels, not " +
            std::to_string(channel_count);
    return false;
  }
  // The byte rate field has 32 bits.
  const uint64_t most_rate = UINT32_MAX / (uint64_t{channel_count} * sizeof(float));
  if (sample_rate > most_rate) {
    error = "a WAV file of " + std::to_string(channel_count) + (channel_count == 1 ? " channel" : " channels") +
            " has a rate of at most " + std::to_string(most_rate) + " Hz, not " + std::to_string(sample_rate) + " Hz";
    return false;
  }
  return true;
}

uint64_t WavFileWriter::max_frames(uint16_t channel_count) {
  return kMostDataBytes / (uint64_t{channel_count} * sizeof(float));
}

std::vector<uint8_t> WavFileWriter::header(uint32_t sample_rate, uint16_t channel_count, uint32_t data_bytes) {
  const Header bytes = header_for(sample_rate, channel_count, data_bytes);
  return {bytes.begin(), bytes.end()};
}

WavFileWriter::WavFileWriter(int fd, std::string path, uint32_t sample_rate, uint16_t channel_count,
                             uint32_t data_bytes_limit)
    : fd_(fd),
      path_(std::move(path)),
      sample_rate_(sample_rate),
      channel_count_(channel_count),
      block_bytes_(channel_count * uint32_t{sizeof(float)}),
      data_bytes_limit_(data_bytes_limit) {}

WavFileWriter::~WavFileWriter() {
  std::string ignored;
  finish(ignored);
}

WavFileWriter::Append WavFileWriter::append(const float* const* channels, uint32_t frames) {
  // A finished file takes nothing, and the answer finish gave stays as it was.
  if (fd_ < 0) return Append::Failed;
  if (state_ != Append::Appended) return state_;
  const uint32_t room = (data_bytes_limit_ - data_bytes_) / block_bytes_;
  const uint32_t taken = std::min(frames, room);
  if (taken > 0 && !write_frames(channels, taken)) return fail();
  if (taken < frames) state_ = Append::Full;
  return state_;
}

bool WavFileWriter::write_frames(const float* const* channels, uint32_t frames) {
  interleaved_.clear();
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channel_count_; ++c) interleaved_.push_back(channels[c][i]);
  }
  // The samples go out in memory order: x86-64 is little-endian, like the format. They go first and
  // the sizes after, so that the sizes never cover more than the file holds.
  const size_t bytes = interleaved_.size() * sizeof(float);
  const size_t written = write_all(fd_, interleaved_.data(), bytes);
  data_bytes_ += static_cast<uint32_t>(written / block_bytes_ * block_bytes_);
  return written == bytes && write_sizes();
}

bool WavFileWriter::write_sizes() {
  // The whole header in one positioned write: a process killed at any moment leaves sizes that
  // agree, and the samples' offset stays at the file's end.
  const Header header = header_for(sample_rate_, channel_count_, data_bytes_);
  return ::pwrite(fd_, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
}

WavFileWriter::Append WavFileWriter::fail() {
  failure_errno_ = errno;
  // A frame cut short by the failed write goes: the file ends where its sizes do.
  ::ftruncate(fd_, static_cast<off_t>(kHeaderBytes + data_bytes_));
  write_sizes();
  state_ = Append::Failed;
  return state_;
}

bool WavFileWriter::removed() const {
  struct stat status {};
  return fd_ >= 0 && ::fstat(fd_, &status) == 0 && status.st_nlink == 0;
}

bool WavFileWriter::finish(std::string& error) {
  if (fd_ >= 0 && ::close(fd_) != 0 && state_ != Append::Failed) {
    failure_errno_ = errno;
    state_ = Append::Failed;
  }
  fd_ = -1;
  if (state_ != Append::Failed) return true;
  error = "cannot write " + path_ + ": " + reason(failure_errno_);
  return false;
}

}  // namespace framework
