#pragma once
// One font face loaded from bytes: the FreeType face, its HarfBuzz font and its cairo font face.
// Window thread only. The bytes must outlive the face (the editor's fonts are embedded arrays).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <cairo.h>
#include <hb.h>

using FT_Library = struct FT_LibraryRec_*;
using FT_Face = struct FT_FaceRec_*;

namespace toolkit {

// Vertical metrics of a face in ems (multiply by the text size for pixels); y grows upwards here,
// so the descender is negative.
struct FaceMetrics {
  double ascender = 0.0;
  double descender = 0.0;
};

class FontFace {
 public:
  // Null with `error` set when FreeType or HarfBuzz cannot read the bytes.
  static std::unique_ptr<FontFace> load(FT_Library library, std::span<const std::uint8_t> bytes,
                                        std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool has_glyph(char32_t c) const;
  const FaceMetrics& metrics() const { return metrics_; }
  // Font units per em: HarfBuzz positions come in these units.
  unsigned units_per_em() const { return units_per_em_; }
  hb_font_t* harfbuzz_font() const { return hb_font_; }
  cairo_font_face_t* cairo_face() const { return cairo_face_; }

 private:
  FontFace() = default;

  hb_font_t* hb_font_ = nullptr;
  cairo_font_face_t* cairo_face_ = nullptr;
  FaceMetrics metrics_;
  unsigned units_per_em_ = 1000;
};

}  // namespace toolkit
