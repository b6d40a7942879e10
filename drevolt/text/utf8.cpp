/*
 * Converts between UTF-8 bytes and code points, one code point per call. Decoding takes the length
 * from the lead byte, gathers six bits from each continuation byte and then checks the value;
 * encoding picks the shortest form by range. Neither direction keeps state, so the caller advances
 * by the returned length.
 */
#include "drevolt/text/utf8.h"

#include <cassert>

namespace drevolt {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Utf8Step decode_utf8(std::string_view text, std::size_t position) {
  assert(position < text.size());
  const auto lead = static_cast<unsigned char>(text[position]);
  // Also the result of every rejection below: consuming one byte lets the caller try again at the
  // very next one.
  const Utf8Step as_byte{lead, 1, lead < 0x80};
  std::size_t length = 0;
  char32_t code_point = 0;
  char32_t smallest = 0;  // below this the sequence is an overlong form
  if (lead < 0x80) return as_byte;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code_point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code_point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code_point = lead & 0x07, smallest = 0x10000;
  } else {
    return as_byte;
  }
  // Subtracting from the size cannot wrap, because position lies inside the text.
  if (text.size() - position < length) return as_byte;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[position + i]);
    if (!is_continuation(byte)) return as_byte;
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  // C0 80 decodes to 0, below the two-byte minimum 0x80, so only C0 is consumed, as an invalid
  // byte.
  if (code_point < smallest || code_point > 0x10FFFF || surrogate) return as_byte;
  return {code_point, length, true};
}

void append_utf8(std::string& text, char32_t code_point) {
  assert(code_point <= 0x10FFFF);
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    // U+00E9 becomes C3 A9: the top bits give 3, the low six 0x29.
    text += static_cast<char>(0xC0 | (code_point >> 6));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    text += static_cast<char>(0xE0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code_point >> 18));
    text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace drevolt
