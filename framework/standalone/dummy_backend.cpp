/*
 * Runs the processor on a thread that start creates and stop joins. For each block the thread
 * renders, offers the samples to the WAV file, then sleeps until the next deadline. A stop flag is
 * read once per block, so stop can wait for a block and its sleep to finish.
 */
#include "framework/standalone/dummy_backend.h"

#include <pthread.h>

#include <array>
#include <chrono>
#include <system_error>

namespace framework {

bool DummyBackend::start(std::string& error) {
  if (thread_.joinable()) return true;
  // Cleared before the thread exists; left set by an earlier stop, it would end the new loop at
  // once.
  stopping_.store(false);
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    error = std::string("cannot start the audio thread: ") + e.what();
    return false;
  }
  return true;
}

void DummyBackend::stop() {
  if (!thread_.joinable()) return;
  stopping_.store(true);
  thread_.join();
}

std::string DummyBackend::description() const {
  return "dummy backend at " + std::to_string(static_cast<int>(kSampleRate)) + " Hz" +
         (wav_ != nullptr ? ", writing a WAV file" : "");
}

void DummyBackend::run() {
  pthread_setname_np(pthread_self(), "dummy-audio");
  std::vector<float> left(kBlockFrames);
  std::vector<float> right(kBlockFrames);
  const std::array<const float*, 2> outputs{left.data(), right.data()};
  // 256 frames at 48000 Hz last about 5.33 ms.
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kBlockFrames / static_cast<double>(kSampleRate)));
  auto next = std::chrono::steady_clock::now();
  while (!stopping_.load()) {
    processor_.process(kBlockFrames, left.data(), right.data());
    record(outputs.data());
    next += period;
    const auto now = std::chrono::steady_clock::now();
    // After a block that took 8 ms the deadline is some 2.67 ms past; moving it to now drops that
    // debt.
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
}

void DummyBackend::record(const float* const* channels) {
  if (wav_ == nullptr || recording_.load(std::memory_order_relaxed) != WavFileWriter::Append::Appended) return;
  const WavFileWriter::Append appended = wav_->append(channels, kBlockFrames);
  if (appended == WavFileWriter::Append::Appended) return;
  // The frames before the state that tells the main thread to read them.
  recorded_frames_.store(wav_->frames(), std::memory_order_relaxed);
  // Release pairs with the acquire in recording(), so a reader that sees Full or Failed also sees
  // the frame count.
  recording_.store(appended, std::memory_order_release);
}

}  // namespace framework
