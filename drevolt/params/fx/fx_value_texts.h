#pragma once
// Value texts and typed-text parsers that only the effect parameters use. They keep no state
// and may run on any thread (they allocate, so never on the audio thread).
#include "framework/params/value_texts.h"

namespace drevolt {

// A cut that switches itself off at one end of its range. With the threshold at or below the
// minimum, values at or below it read "Off"; with the threshold above the minimum, values at or
// above it do. Every other value reads as hz_khz_text(0).
framework::ValueToText freq_or_off_text(float threshold_hz, float min_hz);
// "off" in any case, blanks around it allowed, gives the threshold; any other text goes to
// hz_khz_parse as typed.
framework::TextToValue freq_or_off_parse(float threshold_hz);

// Seconds shown as whole milliseconds (0.3 gives "300"); the parameter's unit says " ms".
framework::ValueToText seconds_as_ms_text();
// Milliseconds, with or without trailing "ms", to seconds ("80 ms" gives 0.08).
framework::TextToValue ms_to_seconds_parse();

}  // namespace drevolt
