#pragma once
// The saved state on a host's byte stream: an 8-byte little-endian length, then that many bytes
// of JSON. CLAP and VST3 write the same bytes; each adapter wraps its host's stream in these
// small interfaces. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/params/parameter_services.h"

namespace framework {

class StateWriter {
 public:
  virtual ~StateWriter() = default;
  // Writes up to `size` bytes and returns how many it wrote (a host may write fewer), or a
  // negative number on error.
  virtual int64_t write(const uint8_t* data, uint64_t size) = 0;
};

class StateReader {
 public:
  virtual ~StateReader() = default;
  // Reads up to `size` bytes and returns how many it read (a host may read fewer), 0 at the end
  // of the stream, or a negative number on error.
  virtual int64_t read(uint8_t* data, uint64_t size) = 0;
};

// The length and the text, looping over short writes. False (logged) when the stream fails.
bool write_state_stream(StateWriter& writer, std::string_view json);
// The text after its length. No text (logged) when the stream fails, ends early (a truncated
// state) or declares more than kMaxStateBytes (refused without reading it).
std::optional<std::string> read_state_stream(StateReader& reader);

// save_state and load_state through a stream.
bool save_state_to_stream(const ParameterServices& services, std::string_view version, StateWriter& writer);
bool load_state_from_stream(ParameterServices& services, StateReader& reader);

}  // namespace framework
