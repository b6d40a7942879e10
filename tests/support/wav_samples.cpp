#include "tests/support/wav_samples.h"

#include <cstring>

#include "tests/support/file_bytes.h"

namespace test_support {

std::vector<float> wav_samples(const std::filesystem::path& path) {
  const std::vector<char> bytes = file_bytes(path);
  if (bytes.size() < 44) return {};
  std::vector<float> samples((bytes.size() - 44) / sizeof(float));
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * sizeof(float));
  return samples;
}

}  // namespace test_support
