#pragma once
#include <cstddef>
#include <string_view>

namespace framework::clap {

// Copies `text` into a host's buffer of `capacity` bytes, cut at a whole UTF-8 character when it
// does not fit, and always terminated (nothing is written when the capacity is 0).
void copy_text(std::string_view text, char* dest, size_t capacity);

template <size_t N>
void copy_text(std::string_view text, char (&field)[N]) {
  copy_text(text, field, N);
}

}  // namespace framework::clap
