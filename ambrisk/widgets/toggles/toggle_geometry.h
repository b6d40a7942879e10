#pragma once

// The sizes of the two toggles: the toggle switch's rocker tab with its label lines, and the power
// toggle's face. Pure.

#include <cstddef>
#include <string_view>

#include "toolkit/geometry.h"

namespace ambrisk {

// Pieces of the label split at line feeds: a trailing line feed adds an empty line, an empty label
// counts one.
std::size_t label_line_count(std::string_view label);
// 52 wide, 59 + 15 per label line high.
toolkit::Size toggle_switch_size(std::string_view label);
// The centre line of label line k, from the top of the bounds.
float toggle_label_line_y(std::size_t line);

struct PowerToggleFace {
  float height = 0.0f;  // F
  float radius = 0.0f;  // R
};

PowerToggleFace power_toggle_face(bool compact);
// The normal toggle is one pixel taller than its face, room for the face to sink.
toolkit::Size power_toggle_size(bool compact);

inline constexpr float TOGGLE_SWITCH_WIDTH = 52.0f;

}  // namespace ambrisk
