/*
 * Copies the first data chunk that riff_chunks finds into floats.
 */
#include "tests/support/wav_samples.h"

#include <cstring>

#include "tests/support/file_bytes.h"
#include "tests/support/riff_chunks.h"

namespace test_support {

std::vector<float> wav_samples(const std::filesystem::path& path) {
  const std::vector<char> bytes = file_bytes(path);
  for (const RiffChunk& chunk : riff_chunks(bytes)) {
    if (chunk.id != "data") continue;
    // Division drops a trailing partial sample: 10 bytes give 2 floats.
    std::vector<float> samples(chunk.size / sizeof(float));
    // Copied bytewise because the chunk's offset need not be float-aligned.
    std::memcpy(samples.data(), bytes.data() + chunk.offset, samples.size() * sizeof(float));
    return samples;
  }
  return {};
}

}  // namespace test_support
