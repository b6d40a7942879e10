#pragma once
// The toolkit's drop-down icon (U+E800 in any text): a downward chevron drawn as a path.
#include "toolkit/paint/shape_path.h"

namespace toolkit {

// The chevron of a one-em icon whose pen starts at x on the given baseline, at text size `size`.
ShapePath chevron_path(float x, float baseline, float size);

// Its stroke width: a tenth of the size, never under one logical pixel.
float chevron_stroke_width(float size);

}  // namespace toolkit
