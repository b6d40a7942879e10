#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plugin_host {

// Writes the channels (all of one length) as an interleaved 32-bit float WAV file. False with
// `error` set, and no file left at `path`, when the data does not fit the format or the file
// cannot be written.
bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error);

}  // namespace plugin_host
