#pragma once
// One line of text shaped at one size: glyphs of the faces that draw them, and the built-in icons.
#include <cstdint>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/text/font_face.h"

namespace toolkit {

struct ShapedGlyph {
  const FontFace* face = nullptr;
  std::uint32_t glyph = 0;
  // Glyph origin from the line's start on the baseline, pixels, y down.
  float x = 0.0f;
  float y = 0.0f;
};

struct ShapedText {
  std::vector<ShapedGlyph> glyphs;
  // Pen positions of the built-in icons (one em wide each), pixels from the line's start.
  std::vector<float> icon_x;
  float advance = 0.0f;  // sum of the glyph and icon advances, pixels
  // The box the glyphs' outlines fill, pixels from the line's start on the baseline, y down; zero
  // wide when no glyph has ink. The icons are the canvas's, and left out.
  Rect glyph_ink;
  float size = 0.0f;
  FaceMetrics metrics;   // of the requested face: it places the baseline
};

}  // namespace toolkit
