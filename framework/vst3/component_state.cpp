/*
 * Adapts the host's IBStream to the StateWriter and StateReader that the shared state code
 * expects, so this layer adds no format of its own. Each adapter lives on the stack for one call
 * and only borrows the stream. The outcome of the save or load goes back to the caller unchanged.
 */
#include "framework/vst3/component_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/state/state_stream.h"

namespace framework::vst3 {
namespace {

// IBStream moves at most an int32_t's worth of bytes per call.
int32_t chunk_size(uint64_t size) {
  return static_cast<int32_t>(std::min<uint64_t>(size, std::numeric_limits<int32_t>::max()));
}

class HostStreamWriter final : public StateWriter {
 public:
  explicit HostStreamWriter(abi::IBStream& stream) : stream_(stream) {}
  // May move fewer bytes than asked: a size of 3 GiB becomes one call for 2147483647 bytes, and
  // the returned count says how far it got. A host error becomes -1.
  int64_t write(const uint8_t* data, uint64_t size) override {
    int32_t written = 0;
    // The ABI's buffer is not const, but a write only reads it.
    if (stream_.write(const_cast<uint8_t*>(data), chunk_size(size), &written) != abi::kResultOk) return -1;
    return written;
  }

 private:
  abi::IBStream& stream_;
};

class HostStreamReader final : public StateReader {
 public:
  explicit HostStreamReader(abi::IBStream& stream) : stream_(stream) {}
  int64_t read(uint8_t* data, uint64_t size) override {
    int32_t read = 0;
    if (stream_.read(data, chunk_size(size), &read) != abi::kResultOk) return -1;
    return read;
  }

 private:
  abi::IBStream& stream_;
};

}  // namespace

bool write_component_state(abi::IBStream& stream, const ParameterServices& parameters, std::string_view version) {
  HostStreamWriter writer(stream);
  return save_state_to_stream(parameters, version, writer);
}

bool read_component_state(abi::IBStream& stream, ParameterServices& parameters) {
  HostStreamReader reader(stream);
  return load_state_from_stream(parameters, reader);
}

}  // namespace framework::vst3
