/*
 * Draws one shaped line: the text engine supplies glyphs and icon positions, the placement helpers
 * turn the alignment into a start x and a baseline, and cairo paints the glyphs before the icons
 * are stroked over them. Everything happens between a save and a restore, so font, source and line
 * settings do not reach later drawing.
 */
#include "toolkit/canvas/text_drawing.h"

#include <cmath>
#include <vector>

#include "toolkit/canvas/chevron_icon.h"
#include "toolkit/canvas/gradient_patterns.h"
#include "toolkit/canvas/path_drawing.h"
#include "toolkit/text/text_placement.h"

namespace toolkit {
namespace {

// Unhinted outlines and metrics: glyphs sit where HarfBuzz put them, at every scale.
cairo_font_options_t* unhinted_options() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  return options;
}

// cairo holds one font face at a time, so neighbouring glyphs that share a face are shown in one
// call. The inner loop takes at least the glyph that named the face, so the outer loop always
// advances.
void show_glyphs(cairo_t* cr, const ShapedText& shaped, float x, float baseline) {
  std::vector<cairo_glyph_t> run;
  std::size_t i = 0;
  while (i < shaped.glyphs.size()) {
    const FontFace* face = shaped.glyphs[i].face;
    run.clear();
    for (; i < shaped.glyphs.size() && shaped.glyphs[i].face == face; ++i) {
      const ShapedGlyph& glyph = shaped.glyphs[i];
      run.push_back({glyph.glyph, double(x + glyph.x), double(baseline + glyph.y)});
    }
    cairo_set_font_face(cr, face->cairo_face());
    cairo_set_font_size(cr, shaped.size);
    cairo_show_glyphs(cr, run.data(), int(run.size()));
  }
}

void draw_icons(cairo_t* cr, const ShapedText& shaped, float x, float baseline, const Color& color) {
  // Icons share the text's baseline, size and colour, but are stroked as paths.
  for (float icon_x : shaped.icon_x) {
    stroke_path(cr, chevron_path(x + icon_x, baseline, shaped.size),
                Stroke{color, chevron_stroke_width(shaped.size), LineCap::Round, LineJoin::Round});
  }
}

}  // namespace

bool draws_text(float size, float line_height, Point position, std::string_view content) {
  return std::isfinite(size) && size > 0.0f && std::isfinite(line_height) && std::isfinite(position.x) &&
         std::isfinite(position.y) && !content.empty();
}

void draw_text_line(cairo_t* cr, const TextEngine& text, const TextLine& line, float scale) {
  if (!draws_text(line.size, line.line_height, line.position, line.content)) return;
  const ShapedText& shaped = text.shape(line.content, line.font, line.size);
  const float x = line_start_x(shaped, line.position.x, line.align_x);
  // Rounds in device pixels and converts back to logical units: a baseline of 10.3 at scale 1.5 is
  // 15.45, rounds to 15 and becomes 10.0.
  const float baseline =
      std::round(baseline_y(shaped, line.line_height, line.position.y, line.align_y) * scale) / scale;
  cairo_save(cr);
  cairo_font_options_t* options = unhinted_options();
  cairo_set_font_options(cr, options);
  // cairo copied the options when they were set, so ours can go at once.
  cairo_font_options_destroy(options);
  set_source_color(cr, line.color);
  show_glyphs(cr, shaped, x, baseline);
  draw_icons(cr, shaped, x, baseline, line.color);
  cairo_restore(cr);
}

}  // namespace toolkit
