#pragma once

// The keyboard's colours in its two looks, the key gradient and the key label text. The reverse look
// (dark naturals, light sharps) swaps the roles of the two key colours. Window thread for the draws.

#include <string_view>

#include "toolkit/paint/painter.h"

namespace ambrisk {

struct KeyPalette {
  toolkit::Color white_edge;
  toolkit::Color white_face_top;
  toolkit::Color white_face_bottom;
  toolkit::Color white_label;
  toolkit::Color black_body_top;
  toolkit::Color black_body_bottom;
  toolkit::Color black_face_top;
  toolkit::Color black_face_bottom;
  toolkit::Color black_label;
};

const KeyPalette& key_palette(bool reverse_keys);

// Top colour at the top edge, bottom colour at the bottom edge.
toolkit::GradientFill key_gradient(toolkit::Color top, toolkit::Color bottom);
// Red, green and blue times the factor; alpha kept.
toolkit::Color scaled_rgb(toolkit::Color color, float factor);
// Red, green and blue raised by the amount; alpha kept.
toolkit::Color raised_rgb(toolkit::Color color, float amount);

// Size 9 "Geist Mono", centred on (x, y), unclipped.
void draw_key_label(toolkit::Painter& painter, std::string_view text, toolkit::Color color, float x, float y);

}  // namespace ambrisk
