#pragma once

// The colour each modulation source is drawn in: its badges, bars and route rings.

#include "drevolt/params/matrix/mod_enums.h"
#include "toolkit/paint/color.h"

namespace ambrisk {

toolkit::Color mod_source_color(drevolt::ModSource source);

}  // namespace ambrisk
