#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace framework {

// A WAV file of interleaved 32-bit float samples written as it grows: the header's sizes and the
// fact chunk's frame count are filled in by finish, and every append reaches the file at once, so
// another process can follow its length. One thread at a time.
class WavFileWriter {
 public:
  // Null, with `error` set, when the file cannot be created.
  static std::unique_ptr<WavFileWriter> create(const std::string& path, uint32_t sample_rate, uint16_t channel_count,
                                               std::string& error);
  // The most frames of `channel_count` channels (at least 1) a file holds: the format counts its
  // bytes in 32 bits.
  static uint64_t max_frames(uint16_t channel_count);
  // Finishes the file when finish was not called.
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  // `frames` frames of `channel_count` channels, each channel its own buffer. False once the file
  // cannot take more (a write failed, or the format's 4 GiB are full); the frames are then lost.
  bool append(const float* const* channels, uint32_t frames);
  // Writes the sizes and the frame count into the header and closes the file. False, with `error`
  // set, when a write failed at any point.
  bool finish(std::string& error);

 private:
  WavFileWriter(std::FILE* file, std::string path, uint16_t channel_count);
  bool write_header(uint32_t sample_rate, uint32_t data_bytes);

  std::FILE* file_;
  std::string path_;
  uint16_t channel_count_;
  uint32_t data_bytes_ = 0;
  bool failed_ = false;
  std::vector<float> interleaved_;  // kept, so that a steady block size allocates once
};

}  // namespace framework
