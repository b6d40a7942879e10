#pragma once

// One zone's text row: the upper-cased label, the range text and the optional detail text, each 8
// pixels after the one before. The layout measures with the same fonts and sizes the row draws with.
// Window thread.

#include <array>

#include "ambrisk/widgets/keyboard/zone_bar/zone.h"
#include "toolkit/paint/painter.h"

namespace ambrisk {

// The x positions of the label, the range text and the detail text, and where the row ends.
struct ZoneRowLayout {
  float label_x = 0.0f;
  float range_x = 0.0f;
  float detail_x = 0.0f;
  float end_x = 0.0f;
};

struct ZoneRow {
  float y = 0.0f;  // the row's vertical centre
  const Zone& zone;
  ZoneRowLayout layout;
};

ZoneRowLayout zone_row_layout(const Zone& zone, float start_x, const toolkit::TextMeasure& measure);
// Draws the row in a layer clipped to `clip`.
void zone_row_text(toolkit::Painter& painter, const toolkit::Rect& clip, const ZoneRow& row);

}  // namespace ambrisk
