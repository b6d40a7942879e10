#include "framework/clap/fixed_text.h"

#include <algorithm>

namespace framework::clap {

void copy_text(std::string_view text, char* dest, size_t capacity) {
  if (capacity == 0) return;
  size_t length = std::min(text.size(), capacity - 1);
  // A continuation byte at the cut means a character would be split: drop all of it.
  if (length < text.size()) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) --length;
  }
  std::copy_n(text.data(), length, dest);
  dest[length] = '\0';
}

}  // namespace framework::clap
