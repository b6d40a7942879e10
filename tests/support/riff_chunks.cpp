/*
 * Walks the chunk headers of a WAV file held in memory and notes where each body lies, copying no
 * body bytes.
 */
#include "tests/support/riff_chunks.h"

#include <string_view>

#include "tests/support/file_bytes.h"

namespace test_support {

std::ostream& operator<<(std::ostream& out, const RiffChunk& chunk) {
  return out << '"' << chunk.id << "\" of " << chunk.size << " bytes at " << chunk.offset;
}

std::vector<RiffChunk> riff_chunks(const std::vector<char>& bytes) {
  constexpr std::size_t kOpeningBytes = 12;
  constexpr std::size_t kChunkHeaderBytes = 8;
  std::vector<RiffChunk> chunks;
  if (bytes.size() < kOpeningBytes || std::string_view(bytes.data(), 4) != "RIFF" ||
      std::string_view(bytes.data() + 8, 4) != "WAVE") {
    return chunks;
  }
  for (std::size_t at = kOpeningBytes; at + kChunkHeaderBytes <= bytes.size();) {
    const RiffChunk chunk{std::string(bytes.data() + at, 4), at + kChunkHeaderBytes, u32_at(bytes, at + 4)};
    // The loop condition keeps offset within bytes, so this subtraction cannot wrap.
    if (chunk.size > bytes.size() - chunk.offset) break;
    chunks.push_back(chunk);
    // Bodies are padded to an even length: 5 bytes at offset 20 put the next header at 26.
    at = chunk.offset + chunk.size + (chunk.size & 1);
  }
  return chunks;
}

}  // namespace test_support
