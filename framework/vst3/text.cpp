/*
 * Converts between UTF-8 and UTF-16 one whole code point at a time, with next_code_point reading
 * and append_utf8 writing the UTF-8 side. Whatever cannot be decoded becomes a replacement
 * character, so a conversion never fails. The 8-bit copy does no decoding.
 */
#include "framework/vst3/text.h"

#include <algorithm>
#include <cstdint>

namespace framework::vst3 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at `pos` and moves past it.
char32_t next_code_point(std::string_view text, size_t& pos) {
  // The caller must make sure that pos is inside the text. The lead byte is consumed at once, so
  // even a malformed one moves the caller's loop on.
  const auto lead = static_cast<uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  // Continuation bytes to expect: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3. A byte from 0x80 to
  // 0xBF cannot start a character and gives -1.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return kReplacement;
  // The mask keeps the lead byte's payload bits. For E2 82 AC: 0xE2 & 0x0F is 2, then 0x82, then
  // 0x20AC, the euro sign.
  char32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so it is decoded next as a possible lead
    // byte.
    if (pos >= text.size() || (static_cast<uint8_t>(text[pos]) & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (static_cast<uint8_t>(text[pos++]) & 0x3F);
  }
  return code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? kReplacement : code;
}

void append_utf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

void copy_text(std::string_view text, char* dest, size_t capacity) {
  if (capacity == 0) return;
  const size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, dest);
  std::fill(dest + n, dest + capacity, '\0');
}

void copy_text(std::string_view text, char16_t* dest, size_t capacity) {
  if (capacity == 0) return;
  size_t used = 0;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t code = next_code_point(text, pos);
    const size_t units = code >= 0x10000 ? 2 : 1;
    // One unit stays reserved for the terminator: with capacity 4 and 2 units used, a surrogate
    // pair (2 + 2 > 3) is left out whole.
    if (used + units > capacity - 1) break;
    if (units == 2) {
      // U+1F600 leaves 0xF600 after the subtraction, which gives the pair D83D DE00.
      dest[used++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      dest[used++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      dest[used++] = static_cast<char16_t>(code);
    }
  }
  std::fill(dest + used, dest + capacity, u'\0');
}

std::string utf8_text(const char16_t* text, size_t capacity) {
  std::string out;
  for (size_t i = 0; i < capacity && text[i] != u'\0'; ++i) {
    char32_t code = text[i];
    const bool high = code >= 0xD800 && code <= 0xDBFF;
    // The bound on i + 1 keeps the look-ahead inside the field. A matched low half is consumed by
    // the ++i below; an unpaired half becomes U+FFFD.
    if (high && i + 1 < capacity && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    append_utf8(code, out);
  }
  return out;
}

}  // namespace framework::vst3
