/*
 * Trims and splits text by decoding it one code point at a time and testing each against a fixed
 * set. Trimming works inwards from both ends, while splitting makes a single forward pass. The
 * results are views into the caller's text, so they are valid only as long as its storage.
 */
#include "drevolt/text/white_space.h"

#include <cstddef>

#include "drevolt/text/utf8.h"

namespace drevolt {
namespace {

// Bytes of the code point ending right before `end`, when it is white space; 0 otherwise.
std::size_t white_space_before(std::string_view text, std::size_t end) {
  // Needs `end` of at least 1. The search for a lead byte goes back at most four bytes, the
  // longest UTF-8 sequence.
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const Utf8Step step = decode_utf8(text, start);
  // With the bytes 20 80, the search from the end reaches the space, but its length of 1 stops
  // short of `end`, so the stray 80 is not trimmed.
  const bool ends_here = step.valid && start + step.length == end;
  return ends_here && is_white_space(step.code_point) ? step.length : 0;
}

// Bytes of the code point at `position`, when it is white space; 0 otherwise.
std::size_t white_space_at(std::string_view text, std::size_t position) {
  const Utf8Step step = decode_utf8(text, position);
  return step.valid && is_white_space(step.code_point) ? step.length : 0;
}

}  // namespace

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t length = white_space_at(text, begin);
    if (length == 0) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const std::size_t length = white_space_before(text, end);
    if (length == 0) break;
    end -= length;
  }
  return text.substr(begin, end - begin);
}

std::vector<std::string_view> split_white_space(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t word_begin = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t white = white_space_at(text, position);
    if (white == 0) {
      // A malformed byte has length 1, so it stays in the word and the loop still advances.
      position += decode_utf8(text, position).length;
      continue;
    }
    if (position > word_begin) words.push_back(text.substr(word_begin, position - word_begin));
    position += white;
    word_begin = position;
  }
  if (position > word_begin) words.push_back(text.substr(word_begin));
  return words;
}

}  // namespace drevolt
