#pragma once
// HarfBuzz shaping over the registered faces. Each code point is drawn by the requested face when
// it has the glyph, else by the fallback face when that has it, else by the requested face (its
// missing-glyph box); built-in icons are left to the canvas. Window thread only.
#include <string_view>

#include "toolkit/text/face_registry.h"
#include "toolkit/text/shaped_text.h"

namespace toolkit {

// `size` in pixels; a line is never wrapped, and a "\n" is shaped like any other code point
// (split lines first where a widget asks for several).
ShapedText shape_text(const FaceRegistry& faces, std::string_view text, const Font& font, float size);

}  // namespace toolkit
