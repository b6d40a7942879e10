#pragma once

// What a parent hands down to the draw of its children besides the painter.

#include "toolkit/font.h"
#include "toolkit/geometry.h"
#include "toolkit/paint/color.h"
#include "toolkit/paint/looks.h"

namespace toolkit {

struct DrawContext {
  Theme theme;
  // The colour text takes when its widget names none: inherited from the nearest BoxFrame whose look
  // sets one; opaque black at the root.
  Color text_color = Color::black();
  // The visible part of the window in window coordinates; a widget wholly outside it may skip drawing.
  Rect viewport;
};

// What layout may consult.
struct LayoutContext {
  const TextMeasure& text;
};

}  // namespace toolkit
