#pragma once
#include <filesystem>
#include <vector>

namespace test_support {

// The interleaved 32-bit float samples of a WAV file plugin-host wrote (after its 44-byte header);
// empty when the file is shorter than the header or missing.
std::vector<float> wav_samples(const std::filesystem::path& path);

}  // namespace test_support
