#include "toolkit/canvas/box_fill.h"

#include "toolkit/canvas/gradient_patterns.h"

namespace toolkit {

void fill_box(pixman_image_t* pixels, const DeviceRect& box, const Color& color) {
  const DeviceRect image{0, 0, pixman_image_get_width(pixels), pixman_image_get_height(pixels)};
  const DeviceRect cut = box.intersected(image);
  if (cut.empty()) return;
  const pixman_color_t source = solid_source_color(color);
  // cairo draws nothing of a source it sees as clear.
  if (source.alpha == 0) return;
  pixman_image_t* solid = pixman_image_create_solid_fill(&source);
  // An opaque source replaces the pixels, as cairo turns such an OVER into a SOURCE.
  const pixman_op_t op = source.alpha == 0xffff ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  pixman_image_composite32(op, solid, nullptr, pixels, 0, 0, 0, 0, cut.x0, cut.y0, cut.width(), cut.height());
  pixman_image_unref(solid);
}

}  // namespace toolkit
