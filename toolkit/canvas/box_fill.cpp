#include "toolkit/canvas/box_fill.h"

#include "toolkit/canvas/gradient_patterns.h"

namespace toolkit {
namespace {

// The pixel pixman makes of a solid source for a 32-bit ARGB-ordered image: each channel's high byte.
std::uint32_t packed_pixel(const pixman_color_t& color) {
  return (std::uint32_t{color.alpha} >> 8 << 24) | (std::uint32_t{color.red} >> 8 << 16) |
         (std::uint32_t{color.green} & 0xff00) | (std::uint32_t{color.blue} >> 8);
}

}  // namespace

void fill_box(pixman_image_t* pixels, const DeviceRect& box, const Color& color) {
  const DeviceRect image{0, 0, pixman_image_get_width(pixels), pixman_image_get_height(pixels)};
  const DeviceRect cut = box.intersected(image);
  if (cut.empty()) return;
  const pixman_color_t source = solid_source_color(color);
  // cairo draws nothing of a source it sees as clear.
  if (source.alpha == 0) return;
  // An opaque source replaces the pixels, as cairo turns such an OVER into a SOURCE: the pixel is
  // written straight in, as the composite would, without a source image made for it.
  if (source.alpha == 0xffff &&
      pixman_fill(pixman_image_get_data(pixels), pixman_image_get_stride(pixels) / 4, 32, cut.x0, cut.y0, cut.width(),
                  cut.height(), packed_pixel(source))) {
    return;
  }
  pixman_image_t* solid = pixman_image_create_solid_fill(&source);
  const pixman_op_t op = source.alpha == 0xffff ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  pixman_image_composite32(op, solid, nullptr, pixels, 0, 0, 0, 0, cut.x0, cut.y0, cut.width(), cut.height());
  pixman_image_unref(solid);
}

}  // namespace toolkit
