#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace drevolt {

// One step of UTF-8 decoding: the code point at a position and how many bytes it took.
// A byte that starts no well-formed sequence decodes as itself with `valid` false and a length
// of 1, so callers can pass malformed input through unchanged.
// toolkit's decoder draws U+FFFD instead; lower-casing and trimming here must give bad bytes back as they came.
struct Utf8Step {
  char32_t code_point;
  std::size_t length;
  bool valid;
};

Utf8Step decode_utf8(std::string_view text, std::size_t position);

void append_utf8(std::string& text, char32_t code_point);

}  // namespace drevolt
