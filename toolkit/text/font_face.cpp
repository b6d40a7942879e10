#include "toolkit/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <cairo-ft.h>

namespace toolkit {
namespace {

// cairo may keep a face in its font caches after we let go of it, so the FreeType face (and the
// library it came from) are released by cairo when its last reference goes.
const cairo_user_data_key_t kFreetypeFaceKey{};

struct FreetypeFaceHold {
  FT_Library library;
  FT_Face face;
};

void release_freetype_face(void* data) {
  const auto* hold = static_cast<FreetypeFaceHold*>(data);
  FT_Done_Face(hold->face);
  FT_Done_Library(hold->library);
  delete hold;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::load(FT_Library library, std::span<const std::uint8_t> bytes,
                                         std::string& error) {
  FT_Face ft_face = nullptr;
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &ft_face) != 0) {
    error = "the font data is not a font FreeType can read";
    return nullptr;
  }
  if (ft_face->units_per_EM == 0) {
    FT_Done_Face(ft_face);
    error = "the font has no outline units (a bitmap-only font)";
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace);
  face->units_per_em_ = ft_face->units_per_EM;
  face->metrics_.ascender = double(ft_face->ascender) / ft_face->units_per_EM;
  face->metrics_.descender = double(ft_face->descender) / ft_face->units_per_EM;

  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                   nullptr);
  hb_face_t* hb_face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  face->hb_font_ = hb_font_create(hb_face);
  hb_face_destroy(hb_face);
  // Unhinted positions in font units: advances scale linearly with the size, at any window scale.
  hb_font_set_scale(face->hb_font_, int(face->units_per_em_), int(face->units_per_em_));

  face->cairo_face_ = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
  FT_Reference_Library(library);
  cairo_font_face_set_user_data(face->cairo_face_, &kFreetypeFaceKey, new FreetypeFaceHold{library, ft_face},
                                release_freetype_face);
  return face;
}

FontFace::~FontFace() {
  hb_font_destroy(hb_font_);
  cairo_font_face_destroy(cairo_face_);
}

bool FontFace::has_glyph(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(hb_font_, c, &glyph) && glyph != 0;
}

}  // namespace toolkit
