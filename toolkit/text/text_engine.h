#pragma once
// The text stack of one editor window: its registered faces and the lines shaped so far. Measuring
// and drawing share the shaped lines, so what is measured is what is drawn. Window thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "toolkit/text/face_registry.h"
#include "toolkit/font.h"
#include "toolkit/text/shaped_text.h"

namespace toolkit {

class TextEngine final : public TextMeasure {
 public:
  explicit TextEngine(const EditorWindowSettings& settings);

  // The shaped line; valid until the next call (the cache may be emptied when it grows full).
  const ShapedText& shape(std::string_view text, const Font& font, float size) const;

  // Shaped advance and a line box of line_height × size.
  TextMetrics measure(std::string_view text, const Font& font, float size, float line_height) const override;

  const FaceRegistry& faces() const { return faces_; }
  const Font& default_font() const { return default_font_; }
  float default_text_size() const { return default_text_size_; }

 private:
  // Labels repeat from frame to frame; a full cache is emptied rather than tracked by age, since a
  // frame's texts are shaped again in one go.
  static constexpr std::size_t kMaxShapedLines = 2048;

  FaceRegistry faces_;
  Font default_font_;
  float default_text_size_;
  mutable std::unordered_map<std::string, ShapedText> shaped_;
};

}  // namespace toolkit
