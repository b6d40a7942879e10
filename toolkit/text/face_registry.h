#pragma once
// The faces of one editor window by (family, weight), plus the fallback face. No system font is
// ever looked up: a font that is not registered resolves to the default font. Window thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/text/editor_window_settings.h"
#include "toolkit/text/font_face.h"

namespace toolkit {

class FaceRegistry {
 public:
  // Registers every font of `settings`; a font whose bytes cannot be read is left out and its
  // message kept in errors(). Of two fonts under one family and weight, the first is used.
  explicit FaceRegistry(const EditorWindowSettings& settings);
  ~FaceRegistry();
  FaceRegistry(const FaceRegistry&) = delete;
  FaceRegistry& operator=(const FaceRegistry&) = delete;

  // The face registered under exactly this family and weight, or null.
  const FontFace* find(const Font& font) const;
  // The face to draw `font` with: its own, else the default font's, else the fallback.
  const FontFace& resolve(const Font& font) const;
  const FontFace& fallback() const { return *fallback_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct Entry {
    Font font;
    std::unique_ptr<FontFace> face;
  };

  FT_Library library_ = nullptr;
  std::vector<Entry> entries_;
  std::unique_ptr<FontFace> fallback_;
  Font default_font_;
  std::vector<std::string> errors_;
};

}  // namespace toolkit
