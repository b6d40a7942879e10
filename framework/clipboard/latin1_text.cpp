#include "framework/clipboard/latin1_text.h"

#include <cstdint>

namespace framework {
namespace {

// Length of the sequence a lead byte starts; 0 for a byte that cannot lead one.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string utf8_to_latin1(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = sequence_length(lead);
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k >= utf8.size() || !is_continuation(static_cast<unsigned char>(utf8[i + k]))) length = 0;
    }
    if (length == 0) {
      latin1 += '?';
      ++i;
      continue;
    }
    // Only one- and two-byte sequences can hold a code point up to U+00FF.
    if (length == 1) {
      latin1 += static_cast<char>(lead);
    } else if (length == 2 && lead <= 0xC3) {
      const auto trail = static_cast<unsigned char>(utf8[i + 1]);
      latin1 += static_cast<char>(static_cast<uint8_t>(((lead & 0x1F) << 6) | (trail & 0x3F)));
    } else {
      latin1 += '?';
    }
    i += length;
  }
  return latin1;
}

}  // namespace framework
