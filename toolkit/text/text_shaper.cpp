/*
 * Splits a line into runs that share one drawer and strings them along a single pen, so glyphs and
 * icons are placed from the same line start. decode_utf8 supplies the code points, face_for sets
 * the run boundaries, and shape_run appends glyphs and hands back the pen. glyph_ink reads the
 * finished glyphs last. The line's size must be set before any of this, as both scaling steps
 * depend on it.
 */
#include "toolkit/text/text_shaper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/text/builtin_icons.h"
#include "toolkit/text/utf8.h"

namespace toolkit {
namespace {

// Which face (or the canvas, for built-in icons) draws a code point. Null means a built-in icon.
const FontFace* face_for(char32_t c, const FontFace& requested, const FontFace& fallback) {
  // Tested first, so a face that happens to hold a glyph at an icon's code point cannot take it
  // over.
  if (is_builtin_icon(c)) return nullptr;
  // A character neither face has stays with the requested face, so it does not break up that
  // face's run.
  if (requested.has_glyph(c) || !fallback.has_glyph(c)) return &requested;
  return &fallback;
}

// Shapes code points [start, start + length) of `text` with `face` (the rest gives context) and
// appends the glyphs at pen position `pen`; returns the pen after them.
float shape_run(const std::vector<char32_t>& text, std::size_t start, std::size_t length, const FontFace& face,
                float size, float pen, hb_buffer_t* buffer, ShapedText& out) {
  // One buffer serves every run of the line; without the clear, the previous run's glyphs would be
  // shaped again.
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(text.data()), int(text.size()),
                           unsigned(start), int(length));
  // Needs the text in the buffer already, since script and direction are guessed from it,
  // separately for each run.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.harfbuzz_font(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Font units to pixels: with 1000 units per em and size 16, an advance of 500 moves the pen by
  // 8.
  const float scale = size / float(face.units_per_em());
  for (unsigned i = 0; i < count; ++i) {
    // After hb_shape, `codepoint` holds a glyph index, not a character. The y offset is negated
    // because HarfBuzz's y grows upwards.
    out.glyphs.push_back({&face, infos[i].codepoint, pen + positions[i].x_offset * scale,
                          -positions[i].y_offset * scale});
    pen += positions[i].x_advance * scale;
  }
  return pen;
}

// The union of every glyph's outline box, as HarfBuzz reads it from the face (y grows upwards there).
Rect glyph_ink(const ShapedText& line) {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool any = false;
  for (const ShapedGlyph& glyph : line.glyphs) {
    hb_glyph_extents_t extents{};
    if (!hb_font_get_glyph_extents(glyph.face->harfbuzz_font(), glyph.glyph, &extents)) continue;
    // Blank glyphs such as spaces must not stretch the box.
    if (extents.width == 0 || extents.height == 0) continue;
    const float scale = line.size / float(glyph.face->units_per_em());
    const float x0 = glyph.x + float(std::min(extents.x_bearing, extents.x_bearing + extents.width)) * scale;
    const float x1 = glyph.x + float(std::max(extents.x_bearing, extents.x_bearing + extents.width)) * scale;
    // Extents may have a negative height, running down from the bearing, hence max and min. With
    // bearing 700, height -900, 1000 units per em, size 10 and glyph.y 0, y0 is -7 and y1 is 2.
    const float y0 = glyph.y - float(std::max(extents.y_bearing, extents.y_bearing + extents.height)) * scale;
    const float y1 = glyph.y - float(std::min(extents.y_bearing, extents.y_bearing + extents.height)) * scale;
    // The first inked glyph replaces the zeros; a union with them would always pull in the line's
    // start.
    left = any ? std::min(left, x0) : x0;
    right = any ? std::max(right, x1) : x1;
    top = any ? std::min(top, y0) : y0;
    bottom = any ? std::max(bottom, y1) : y1;
    any = true;
  }
  return any ? Rect{left, top, right - left, bottom - top} : Rect{};
}

}  // namespace

ShapedText shape_text(const FaceRegistry& faces, std::string_view text, const Font& font, float size) {
  const FontFace& requested = faces.resolve(font);
  ShapedText out;
  // NaN, infinite, zero and negative sizes become 0: the glyphs are still listed, but every
  // position and advance is 0.
  out.size = std::isfinite(size) && size > 0.0f ? size : 0.0f;
  out.metrics = requested.metrics();
  const std::vector<char32_t> code_points = decode_utf8(text);
  hb_buffer_t* buffer = hb_buffer_create();
  float pen = 0.0f;
  std::size_t start = 0;
  while (start < code_points.size()) {
    const FontFace* face = face_for(code_points[start], requested, faces.fallback());
    // Starting one past `start` guarantees progress. Null equals null, so neighbouring icons form
    // one run.
    std::size_t end = start + 1;
    while (end < code_points.size() && face_for(code_points[end], requested, faces.fallback()) == face) ++end;
    if (face) {
      pen = shape_run(code_points, start, end - start, *face, out.size, pen, buffer, out);
    } else {
      for (std::size_t i = start; i < end; ++i) {
        out.icon_x.push_back(pen);
        pen += kBuiltinIconAdvanceEm * out.size;
      }
    }
    start = end;
  }
  hb_buffer_destroy(buffer);
  out.advance = pen;
  out.glyph_ink = glyph_ink(out);
  return out;
}

}  // namespace toolkit
