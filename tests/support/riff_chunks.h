#pragma once
// The chunks of a RIFF file such as WAV, for tests that check how a program laid one out.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

struct RiffChunk {
  std::string id;          // four characters, e.g. "fmt "
  std::size_t offset = 0;  // of the chunk's body in the file's bytes
  std::uint32_t size = 0;  // of the body, without the pad byte of an odd size
  bool operator==(const RiffChunk&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RiffChunk& chunk);

// The chunks after a RIFF WAVE file's 12-byte opening, in file order, up to the first whose body
// runs past the end; none when the bytes do not open as RIFF WAVE.
std::vector<RiffChunk> riff_chunks(const std::vector<char>& bytes);

}  // namespace test_support
