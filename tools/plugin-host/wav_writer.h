#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plugin_host {

// Writes the channels (all of one length) as an interleaved 32-bit float WAV file.
// False with `error` set when the file cannot be written or the data does not fit the format.
bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error);

}  // namespace plugin_host
