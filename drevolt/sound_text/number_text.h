#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "drevolt/sound_text/text_result.h"

namespace drevolt {

// The number texts of the plain-text sound format. Pure; any thread.

// Plain positional decimal with the shortest digits that read back to the same float (the
// closest such digits on a tie): "0.6", "20000", "0.0000001", never an exponent. Both zeros
// are "0"; NaN is "nan", the infinities "inf" and "-inf".
std::string format_float(float value);

// A float in standard decimal form: optional sign, digits with an optional point (".5" and "5."
// count), an optional exponent; or "inf", "infinity" or "nan" in any letter case after the
// optional sign. Rounded to the nearest float; beyond the float range it is an infinity or a
// zero. Nothing else, not even a blank, is accepted. The error is the reason alone:
// "cannot parse float from empty string" or "invalid float literal".
TextResult<float> parse_float(std::string_view text);

// An optional sign and decimal digits within the 32-bit signed range. The error is the reason:
// "cannot parse integer from empty string", "invalid digit found in string",
// "number too large to fit in target type" or "number too small to fit in target type".
TextResult<int32_t> parse_int(std::string_view text);

}  // namespace drevolt
