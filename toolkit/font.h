#pragma once

// Fonts by family name and weight, text alignment and the text measurement interface.

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

enum class FontWeight : std::uint8_t { Normal, Medium, Semibold };

// A face is chosen by family and weight only; the text stack maps the pair to an embedded face.
struct Font {
  std::string family = "Geist";
  FontWeight weight = FontWeight::Normal;

  friend bool operator==(const Font&, const Font&) = default;
};

// Horizontal placement of a text relative to its x: starting there, centred on it, or ending there.
enum class HorizontalAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2 };

// Vertical placement of a text's line box relative to its y: starting there, or centred on it.
enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1 };

struct TextMetrics {
  float width = 0.0f;   // shaped advance of the whole text
  float height = 0.0f;  // line box: line height × size

  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

// Measures text the way the painter will draw it. `size` is in logical pixels; `line_height` is a factor
// of the size (1.3 for most widgets). Text is never wrapped. Window thread only; implementations may
// cache shaped runs internally.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextMetrics measure(std::string_view text, const Font& font, float size, float line_height) const = 0;
};

}  // namespace toolkit
