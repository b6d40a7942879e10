#pragma once

// What the controls read from a parameter to draw it: its modulated value, normalized and clamped, and
// its display text (value text with the unit). Window thread.

#include <string>

#include "framework/params/parameter.h"

namespace ambrisk {

// The modulated normalized value clamped to 0..1; a value that is not a number counts as 0.
float shown_normalized(const framework::Parameter& parameter);
// The modulated value as the parameter formats it, unit included.
std::string display_text(const framework::Parameter& parameter);
// The text, unit included, of the value at a normalized position of the range.
std::string display_text_at(const framework::Parameter& parameter, float normalized);

}  // namespace ambrisk
