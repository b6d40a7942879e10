#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/plugin-host/outputs/output_files.h"

namespace plugin_host {

// The channels (all of one length) as the bytes of an interleaved 32-bit float WAV file, its sizes
// in its header: the bytes the standalone's growing writer leaves once it has written them. They are
// made from the channels as they are written, which must outlive the writing. None, with `error`
// set, when the data does not fit the format.
std::optional<OutputBytes> float_wav(uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                                     std::string& error);

// Writes them as the file at `path`, as write_output does. False with `error` set, and `path` as it
// was, when the data does not fit the format or the file cannot be written.
bool write_float_wav(const std::string& path, uint32_t sample_rate, const std::vector<std::vector<float>>& channels,
                     std::string& error);

}  // namespace plugin_host
