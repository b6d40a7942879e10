/*
 * Carries a state's JSON text over a host's byte stream as an 8-byte length followed by the text.
 * Both directions loop until the full count has passed, since a stream may take or give less than
 * asked. On loading, the whole text is read before load_state sees it, so a stream that breaks off
 * changes no parameter.
 */
#include "framework/state/state_stream.h"

#include <array>

#include "framework/logging/logger.h"
#include "framework/state/saved_state.h"

namespace framework {

namespace {

constexpr std::string_view kLogTarget = "framework::saved_state";
constexpr size_t kLengthBytes = 8;

bool write_all(StateWriter& writer, const uint8_t* data, uint64_t size) {
  while (size > 0) {
    const int64_t written = writer.write(data, size);
    // Zero bytes would loop for ever: a stream that takes nothing has failed.
    if (written <= 0 || static_cast<uint64_t>(written) > size) return false;
    data += written;
    size -= static_cast<uint64_t>(written);
  }
  return true;
}

// Truncated is a stream that ended early, Failed one that reported an error or an impossible
// count; the two differ only in the warning logged.
enum class ReadResult { Complete, Truncated, Failed };

ReadResult read_all(StateReader& reader, uint8_t* data, uint64_t size) {
  while (size > 0) {
    const int64_t count = reader.read(data, size);
    if (count == 0) return ReadResult::Truncated;
    // A count above `size` would move the pointer past the buffer and wrap the remaining size
    // round to a huge number.
    if (count < 0 || static_cast<uint64_t>(count) > size) return ReadResult::Failed;
    data += count;
    size -= static_cast<uint64_t>(count);
  }
  return ReadResult::Complete;
}

bool read_failed(ReadResult result, std::string_view what) {
  if (result == ReadResult::Complete) return false;
  log::warn(kLogTarget, std::string("state rejected, nothing changed: ") +
                            (result == ReadResult::Truncated ? "the stream ends inside the " : "the stream failed reading the ") +
                            std::string(what));
  return true;
}

}  // namespace

bool write_state_stream(StateWriter& writer, std::string_view json) {
  std::array<uint8_t, kLengthBytes> length{};
  // Lowest byte first, whatever the machine's own order: a length of 300 is written as 44, 1 and
  // six zeros.
  for (size_t i = 0; i < kLengthBytes; ++i) length[i] = static_cast<uint8_t>(static_cast<uint64_t>(json.size()) >> (8 * i));
  if (write_all(writer, length.data(), length.size()) &&
      write_all(writer, reinterpret_cast<const uint8_t*>(json.data()), json.size())) {
    return true;
  }
  log::warn(kLogTarget, "state not saved: the host's stream failed");
  return false;
}

std::optional<std::string> read_state_stream(StateReader& reader) {
  std::array<uint8_t, kLengthBytes> length_bytes{};
  if (read_failed(read_all(reader, length_bytes.data(), length_bytes.size()), "length")) return std::nullopt;
  uint64_t length = 0;
  // Widened before the shift, because a byte promotes only to int, which cannot be shifted by 32
  // or more.
  for (size_t i = 0; i < kLengthBytes; ++i) length |= static_cast<uint64_t>(length_bytes[i]) << (8 * i);
  // Checked before the string is allocated, so a corrupt length cannot demand a huge buffer.
  if (length > kMaxStateBytes) {
    log::warn(kLogTarget, "state rejected, nothing changed: it declares " + std::to_string(length) +
                              " bytes, above the limit of " + std::to_string(kMaxStateBytes));
    return std::nullopt;
  }
  std::string json(length, '\0');
  if (read_failed(read_all(reader, reinterpret_cast<uint8_t*>(json.data()), length), "text")) return std::nullopt;
  return json;
}

bool save_state_to_stream(const ParameterServices& services, std::string_view version, StateWriter& writer) {
  return write_state_stream(writer, save_state(services, version));
}

bool load_state_from_stream(ParameterServices& services, StateReader& reader) {
  const std::optional<std::string> json = read_state_stream(reader);
  return json && load_state(services, *json);
}

}  // namespace framework
