/*
 * Loads a file whole and picks integers out of its bytes at any offset.
 */
#include "tests/support/file_bytes.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace test_support {

std::vector<char> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream-buffer iterators pass every byte through, where formatted extraction would skip
  // whitespace.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t u16_at(const std::vector<char>& bytes, std::size_t at) {
  uint16_t value = 0;
  // Copying works at an odd offset too, where reading through a cast pointer could be misaligned.
  std::memcpy(&value, bytes.data() + at, sizeof(value));
  return value;
}

uint32_t u32_at(const std::vector<char>& bytes, std::size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof(value));
  return value;
}

}  // namespace test_support
