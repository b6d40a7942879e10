#pragma once
// Box blur of an 8-bit alpha image in place, for drop shadows.
#include <cstdint>

namespace toolkit {

// Two box passes of radius `radius` pixels in each direction (a tent kernel that reaches 2 × radius
// pixels). `stride` is the row length in bytes.
void box_blur_alpha(std::uint8_t* pixels, int width, int height, int stride, int radius);

}  // namespace toolkit
