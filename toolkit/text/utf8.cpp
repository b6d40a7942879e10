/*
 * Decodes UTF-8 one sequence at a time and splits text into lines. The lead byte sets the expected
 * length, continuation bytes add six bits each, and the finished value is checked last. Each pass
 * consumes at least one byte, so decoding always ends.
 */
#include "toolkit/text/utf8.h"

namespace toolkit {
namespace {

// Length of the sequence a lead byte opens, 0 for a byte that cannot lead.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only open overlong forms, so they cannot lead.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool is_valid_scalar(char32_t c, int length) {
  // Indexed by sequence length, to reject overlong forms: E0 80 80 decodes to 0, below 0x800.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

std::vector<char32_t> decode_utf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = sequence_length(lead);
    if (length == 0) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, and c goes 0x2, 0x82,
    // 0x20AC.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    int taken = 1;
    while (taken < length && i + taken < text.size() &&
           (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
      ++taken;
    }
    out.push_back(taken == length && is_valid_scalar(c, length) ? c : kReplacementCharacter);
    // The byte that broke a sequence is not consumed: E2 41 gives U+FFFD, then 'A'.
    i += taken;
  }
  return out;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Runs for empty text too, so there is at least one line. The views point into the caller's
  // storage.
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace toolkit
