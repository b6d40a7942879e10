#pragma once
// Locale-independent number formatting and parsing for value texts: a host may run with any
// C locale, and a typed "0.5" must never depend on it.
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// The text without leading and trailing blanks, tabs and line breaks.
std::string_view trim(std::string_view text);

// The text without a trailing `suffix` compared letter by letter in either case (ASCII), or the
// text unchanged when it does not end so.
std::string_view strip_suffix_ignoring_case(std::string_view text, std::string_view suffix);
bool equals_ignoring_case(std::string_view a, std::string_view b);

// `value` with exactly `decimals` digits after the point, rounded to nearest; a result that
// rounds to zero never shows a minus sign ("-0.00" reads as a fault to a user).
std::string fixed_text(double value, int decimals);
// The value that fixed_text(value, decimals) shows, read back: a converter that switches units or
// texts at a bound decides on it, so that a shown text shows itself again.
double shown_value(double value, int decimals);

// A decimal number (optional sign, digits, point, exponent) filling the whole trimmed text, or
// no value for anything else, including infinities and NaN.
std::optional<double> parse_decimal(std::string_view text);

// The value as a float when it is finite there (a larger double has no float to convert to).
std::optional<float> to_finite_float(double value);

}  // namespace framework
