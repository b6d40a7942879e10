#include "drevolt/sound_text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace drevolt {
namespace {

constexpr std::string_view empty_float = "cannot parse float from empty string";
constexpr std::string_view invalid_float = "invalid float literal";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower_word[i]) return false;
  }
  return true;
}

// Lays the shortest digits out positionally. `scientific` is to_chars' shortest scientific form
// of a positive finite value, such as "3.4028235e+38" or "1e-07".
std::string positional_from_scientific(std::string_view scientific) {
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  const std::string_view exponent_text = scientific.substr(e + 1);
  std::from_chars(exponent_text.data() + (exponent_text[0] == '+' ? 1 : 0),
                  exponent_text.data() + exponent_text.size(), exponent);
  const int digit_count = static_cast<int>(digits.size());
  if (exponent >= digit_count - 1) return digits + std::string(exponent - (digit_count - 1), '0');
  if (exponent >= 0) return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  return "0." + std::string(-exponent - 1, '0') + digits;
}

// Sign, digits with an optional point and at least one digit, optional exponent with digits.
bool is_decimal_literal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

// Whether a well-formed decimal literal (no sign) that the float range cannot hold is too large
// rather than too small: its leading nonzero digit stands at a positive power of ten. Such
// literals are beyond 1e38 or below 1e-45, so the sign of that power decides.
bool is_beyond_float_max(std::string_view literal) {
  const std::size_t e = std::min(literal.find_first_of("eE"), literal.size());
  const std::string_view mantissa = literal.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first_nonzero = mantissa.find_first_of("123456789");
  if (first_nonzero == std::string_view::npos) return false;
  long power = first_nonzero < point ? static_cast<long>(point - first_nonzero) - 1
                                     : -static_cast<long>(first_nonzero - point);
  long exponent = 0;  // saturates: any exponent this large settles the question alone
  for (char c : literal.substr(std::min(e + 1, literal.size()))) {
    if (is_digit(c) && exponent < 1'000'000) exponent = exponent * 10 + (c - '0');
  }
  const bool negative_exponent = literal.find('-') != std::string_view::npos;
  power += negative_exponent ? -exponent : exponent;
  return power > 0;
}

}  // namespace

std::string format_float(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (value == 0) return "0";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string positional = positional_from_scientific(std::string_view(buffer, result.ptr - buffer));
  return value < 0 ? "-" + positional : positional;
}

TextResult<float> parse_float(std::string_view text) {
  if (text.empty()) return TextError{std::string(empty_float)};
  const bool negative = text[0] == '-';
  const std::string_view unsigned_text = text.substr(text[0] == '+' || text[0] == '-' ? 1 : 0);
  const float sign = negative ? -1.0f : 1.0f;
  if (equals_ignoring_case(unsigned_text, "inf") || equals_ignoring_case(unsigned_text, "infinity")) {
    return sign * std::numeric_limits<float>::infinity();
  }
  if (equals_ignoring_case(unsigned_text, "nan")) return std::numeric_limits<float>::quiet_NaN();
  if (!is_decimal_literal(text)) return TextError{std::string(invalid_float)};
  float magnitude = 0;
  const auto result = std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    magnitude = is_beyond_float_max(unsigned_text) ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return sign * magnitude;
}

TextResult<int32_t> parse_int(std::string_view text) {
  if (text.empty()) return TextError{"cannot parse integer from empty string"};
  const bool negative = text[0] == '-';
  std::string_view digits = text;
  if (text[0] == '+' || text[0] == '-') digits.remove_prefix(1);
  if (digits.empty()) return TextError{"invalid digit found in string"};
  // Digit by digit, so the first fault in reading order names the error.
  int64_t value = 0;
  for (char c : digits) {
    if (!is_digit(c)) return TextError{"invalid digit found in string"};
    value = value * 10 + (negative ? -(c - '0') : c - '0');
    if (value > std::numeric_limits<int32_t>::max()) return TextError{"number too large to fit in target type"};
    if (value < std::numeric_limits<int32_t>::min()) return TextError{"number too small to fit in target type"};
  }
  return static_cast<int32_t>(value);
}

}  // namespace drevolt
