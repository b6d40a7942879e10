#pragma once
// UTF-8 decoding for shaping: malformed bytes become U+FFFD, so no input can stop a draw.
// drevolt's decoder keeps bad bytes instead, for its text edits to pass through; a draw needs a glyph to show.
#include <cstdint>
#include <string_view>
#include <vector>

namespace toolkit {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Code points of `text`; each malformed or truncated sequence yields one U+FFFD.
std::vector<char32_t> decode_utf8(std::string_view text);

// The parts of `text` between "\n" separators (a trailing "\n" gives a last empty line).
std::vector<std::string_view> split_lines(std::string_view text);

}  // namespace toolkit
