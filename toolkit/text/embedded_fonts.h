#pragma once
// The fonts compiled into the toolkit (see toolkit/text/CMakeLists.txt for their packages).
#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/text/editor_window_settings.h"

namespace toolkit {

// "Geist" Normal, Medium and Semibold, "Geist Mono" Normal and Medium, and the icon font "Phosphor"
// (registered as Normal), each under its family and weight.
const std::vector<FontSource>& embedded_fonts();

// DejaVu Sans: where a glyph is missing from the requested face, it is taken from here.
std::span<const std::uint8_t> fallback_font_bytes();

}  // namespace toolkit
