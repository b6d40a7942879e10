#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

namespace test_support {

// The bytes before the samples in the float WAV files our writer makes: the RIFF opening, the fmt
// chunk with its extension size, the fact chunk and the data chunk's header.
constexpr std::size_t kFloatWavHeaderBytes = 58;

// The interleaved 32-bit float samples of a WAV file's data chunk, found by walking its chunks;
// empty when the file is missing or holds no whole data chunk.
std::vector<float> wav_samples(const std::filesystem::path& path);

}  // namespace test_support
