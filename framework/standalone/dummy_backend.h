#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "framework/standalone/audio_backend.h"
#include "framework/standalone/standalone_processor.h"
#include "framework/standalone/wav_file_writer.h"

namespace framework {

// The backend without a sound server: a thread of its own calls process once per block, paced
// by the clock to the block's duration, and hands each block to a WAV file when one is given,
// until the file takes no more; it plays on. Late blocks are not made up by running ahead.
class DummyBackend final : public AudioBackend {
 public:
  static constexpr float kSampleRate = 48000.0f;
  static constexpr uint32_t kBlockFrames = 256;

  // `processor` and `wav` (may be null) outlive the backend.
  DummyBackend(StandaloneProcessor& processor, WavFileWriter* wav) : processor_(processor), wav_(wav) {}
  ~DummyBackend() override { stop(); }

  float sample_rate() const override { return kSampleRate; }
  bool start(std::string& error) override;
  void stop() override;
  std::string description() const override;

  // How the WAV file took the last block: Appended while it takes them all. Once Full or Failed,
  // the audio thread hands the file nothing more. Any thread.
  WavFileWriter::Append recording() const { return recording_.load(std::memory_order_acquire); }
  // The frames in the WAV file when it stopped taking them; 0 while recording() is Appended.
  // Any thread.
  uint64_t recorded_frames() const { return recorded_frames_.load(std::memory_order_relaxed); }

 private:
  void run();
  void record(const float* const* channels);

  StandaloneProcessor& processor_;
  WavFileWriter* wav_;
  std::atomic<WavFileWriter::Append> recording_{WavFileWriter::Append::Appended};
  std::atomic<uint64_t> recorded_frames_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace framework
