#pragma once
// Value-to-text and text-to-value converters that parameters hold. They keep no state and may
// run on any thread (they allocate, so never on the audio thread).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// Plain value -> text without the unit (the caller appends the unit where the host wants it).
using ValueToText = std::function<std::string(float plain)>;
// Typed text -> plain value; no value when the text does not parse.
using TextToValue = std::function<std::optional<float>(std::string_view text)>;

// The value with `decimals` digits after the point: rounded_text(2) of 0.2 gives "0.20".
ValueToText rounded_text(int decimals);

// A linear gain in decibels with `decimals` digits: 1.0 gives "0.00" (the unit " dB" is the
// parameter's); a gain whose shown decibels are at or below -100 gives "-inf".
ValueToText gain_db_text(int decimals);
// Decibels, with or without a trailing "dB" in any case, or "-inf", to a linear gain
// (10^(dB / 20); -100 dB and below give 0).
TextToValue gain_db_parse();

// Hertz while the shown hertz are below 1000 ("25 Hz" with 0 decimals), kilohertz from there on
// with at least one decimal (999.9 and 2000 give "1.0 kHz" and "2.0 kHz"); the text carries its
// own unit.
ValueToText hz_khz_text(int decimals);
// "25", "25 Hz", "2.0 kHz", "2k": a number with an optional "Hz", "k" or "kHz" in any case.
TextToValue hz_khz_parse();

}  // namespace framework
