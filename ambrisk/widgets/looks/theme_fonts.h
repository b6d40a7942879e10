#pragma once

// The fonts and the common text sizes of the widgets and views. "Geist" for labels, "Geist Mono" for
// values, numbers, captions and badges; both are embedded by the editor window.

#include "toolkit/font.h"

namespace ambrisk {

inline constexpr float LABEL_TEXT_SIZE = 11.0f;
// Compact labels, captions and badges.
inline constexpr float CAPTION_TEXT_SIZE = 10.5f;
// Own widgets draw text with a line box of this factor times the size.
inline constexpr float TEXT_LINE_HEIGHT = 1.3f;

inline toolkit::Font geist(toolkit::FontWeight weight = toolkit::FontWeight::Normal) { return {"Geist", weight}; }
inline toolkit::Font geist_mono(toolkit::FontWeight weight = toolkit::FontWeight::Normal) {
  return {"Geist Mono", weight};
}

}  // namespace ambrisk
