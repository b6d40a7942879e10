#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework {

// A WAV file of interleaved 32-bit float samples written as it grows: every append reaches the
// file at once, so another process can follow its length, and the header's sizes and the fact
// chunk's frame count are rewritten after it, so a process killed at any moment leaves a WAV file
// of what reached the file. One thread at a time.
class WavFileWriter {
 public:
  // What an append did with its frames.
  enum class Append {
    Appended,  // all of them reached the file
    Full,      // the format's limit is reached: those that still fit reached the file, the rest not
    Failed,    // a write failed: the whole frames before it are kept, finish names the reason
  };

  // Null, with `error` set, when the format cannot hold `channel_count` channels at `sample_rate`
  // or the file cannot be created. `data_bytes_limit` lowers the format's limit on the samples'
  // bytes (tests fill a file with it).
  static std::unique_ptr<WavFileWriter> create(const std::string& path, uint32_t sample_rate, uint32_t channel_count,
                                               std::string& error, uint32_t data_bytes_limit = UINT32_MAX);
  // True when the format's header fields hold `channel_count` channels at `sample_rate` Hz; false,
  // with `error` naming what does not fit, otherwise. Any thread.
  static bool format_fits(uint32_t sample_rate, uint32_t channel_count, std::string& error);
  // The most frames of `channel_count` channels (at least 1) a file holds: the format counts its
  // bytes in 32 bits.
  static uint64_t max_frames(uint16_t channel_count);
  // The header a file holds once `data_bytes` bytes of samples are written, for a writer that knows
  // its sizes before its first byte and writes the file in one pass (to a pipe, say). Any thread.
  static std::vector<uint8_t> header(uint32_t sample_rate, uint16_t channel_count, uint32_t data_bytes);
  // Finishes the file when finish was not called.
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  // `frames` frames of `channel_count` channels, each channel its own buffer. Once Full or Failed,
  // every later append takes nothing and says so again. After finish an append takes nothing and
  // says Failed, and finish's answer stays as it was.
  Append append(const float* const* channels, uint32_t frames);
  // The whole frames in the file so far.
  uint64_t frames() const { return data_bytes_ / block_bytes_; }
  // True when the open file has lost its last name (unlinked, or its folder removed): what is
  // written goes nowhere anyone can find. False once finished.
  bool removed() const;
  // Closes the file, whose header already holds the sizes of what it kept. False, with `error`
  // naming the path and the system's reason, when a write failed at any point; a full file
  // finishes well. Repeating it repeats the answer.
  bool finish(std::string& error);

 private:
  WavFileWriter(int fd, std::string path, uint32_t sample_rate, uint16_t channel_count, uint32_t data_bytes_limit);
  bool write_frames(const float* const* channels, uint32_t frames);
  bool write_sizes();
  Append fail();

  int fd_;
  std::string path_;
  uint32_t sample_rate_;
  uint16_t channel_count_;
  uint32_t block_bytes_;
  uint32_t data_bytes_limit_;
  uint32_t data_bytes_ = 0;
  Append state_ = Append::Appended;
  int failure_errno_ = 0;  // of the write that failed, once state_ is Failed
  std::vector<float> interleaved_;  // kept, so that a steady block size allocates once
};

}  // namespace framework
