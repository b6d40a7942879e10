/*
 * Replays a geometry's fills, strokes and texts in recorded order, so later commands paint over
 * earlier ones. The save and restore around them keep the frame's clip from reaching the caller's
 * later drawing.
 */
#include "toolkit/canvas/geometry_drawing.h"

#include "toolkit/canvas/path_drawing.h"
#include "toolkit/canvas/text_drawing.h"

namespace toolkit {
namespace {

TextLine line_of(const FrameText& text) {
  return {text.content, text.font, text.size, text.line_height, text.color, text.position, text.align_x,
          text.align_y};
}

}  // namespace

void play_geometry(cairo_t* cr, const Geometry& geometry, const TextEngine& text, float scale) {
  cairo_save(cr);
  // The clip is not snapped: a width of 5 at scale 1.5 ends at device pixel 7.5.
  cairo_rectangle(cr, 0.0, 0.0, geometry.size.width, geometry.size.height);
  cairo_clip(cr);
  for (const FrameCommand& command : geometry.commands()) {
    if (const auto* fill = std::get_if<FillCommand>(&command)) {
      fill_path(cr, fill->path, fill->paint);
    } else if (const auto* stroke = std::get_if<StrokeCommand>(&command)) {
      stroke_path(cr, stroke->path, stroke->stroke);
    } else {
      // Whatever is neither a fill nor a stroke is taken as text; std::get throws if another
      // command type is added without a branch.
      draw_text_line(cr, text, line_of(std::get<TextCommand>(command).text), scale);
    }
  }
  cairo_restore(cr);
}

}  // namespace toolkit
