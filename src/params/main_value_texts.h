#pragma once
// Value texts of the main set that show "Off" at the bottom of their range, and the parsers that
// read those texts back. Stateless; any thread but the audio thread.
#include "framework/params/value_texts.h"

namespace vornikel {

// "Edge": "Off" below 0.05, else one decimal and "x" ("2.7x").
framework::ValueToText off_or_times_text();
// "Off" in any case gives 0; otherwise a number with or without a trailing "x".
framework::TextToValue off_or_times_parse();

// "Low Cut": "Off" below 20, else whole hertz ("105"; the unit " Hz" is the parameter's).
framework::ValueToText off_or_hz_text();
// "Off" in any case gives 0; otherwise a number with or without a trailing "Hz".
framework::TextToValue off_or_hz_parse();

}  // namespace vornikel
