/*
 * Plain value types that describe a font request, its alignment and a measured size, plus the
 * abstract measurer that lets layout code ask for text sizes without knowing the engine behind it.
 */
#pragma once
// Stand-in until the toolkit core's font header is merged; the same declarations.
#include <cstdint>
#include <string>
#include <string_view>
namespace toolkit {
enum class FontWeight : std::uint8_t { Normal, Medium, Semibold };
struct Font {
  std::string family = "Geist";
  FontWeight weight = FontWeight::Normal;
  friend bool operator==(const Font&, const Font&) = default;
};
enum class HorizontalAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1 };
struct TextMetrics {
  float width = 0.0f;
  float height = 0.0f;
  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // `line_height` is a factor, not pixels: TextEngine returns size × line_height as the height.
  virtual TextMetrics measure(std::string_view text, const Font& font, float size, float line_height) const = 0;
};
}  // namespace toolkit
