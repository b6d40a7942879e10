#include "toolkit/headless/monospace_text_measure.h"

#include <cstddef>

namespace toolkit {

namespace {

// Counts UTF-8 code points: every byte that does not continue a sequence starts one.
std::size_t code_points(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

TextMetrics MonospaceTextMeasure::measure(std::string_view text, const Font&, float size, float line_height) const {
  return {static_cast<float>(code_points(text)) * advance_per_size * size, line_height * size};
}

}  // namespace toolkit
