#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The fixed-size text fields of the VST3 ABI: 8-bit and UTF-16, always terminated.
namespace framework::vst3 {

// Copies `text` into `dest` of `capacity` bytes, cut short if needed, and terminates it.
void copy_text(std::string_view text, char* dest, size_t capacity);

// Converts UTF-8 `text` into UTF-16 in `dest` of `capacity` units, cut short at a whole
// character if needed, and terminates it. Malformed bytes become U+FFFD.
void copy_text(std::string_view text, char16_t* dest, size_t capacity);

// The terminated UTF-16 text at `text`, read up to `capacity` units, as UTF-8.
std::string utf8_text(const char16_t* text, size_t capacity);

}  // namespace framework::vst3
