/*
 * Writes doubles as fixed-point text and reads typed text back, using to_chars and from_chars.
 * shown_value joins the two directions, formatting a value and parsing the result. trim and
 * strip_suffix_ignoring_case return views into the caller's characters, which must outlive them.
 */
#include "framework/params/text_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace framework {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view strip_suffix_ignoring_case(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return text;
  if (!equals_ignoring_case(text.substr(text.size() - suffix.size()), suffix)) return text;
  return text.substr(0, text.size() - suffix.size());
}

std::string fixed_text(double value, int decimals) {
  char buffer[512];  // room for any double in fixed notation
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  std::string text(buffer, end);
  // At two decimals -0.004 gives "-0.00" and loses its sign, while "-0.01" holds a nonzero digit
  // and keeps it.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

double shown_value(double value, int decimals) {
  // With one decimal 999.96 shows as "1000.0" and gives 1000. Infinities and NaN do not parse and
  // come back unchanged.
  return parse_decimal(fixed_text(value, decimals)).value_or(value);
}

std::optional<double> parse_decimal(std::string_view text) {
  text = trim(text);
  // from_chars takes no leading plus; a typed "+6" is still a plain number.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // from_chars accepts a minus, so "+-5" would pass as -5 without the second test.
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars stops at the first character it cannot use and also reads "inf" and "nan", so
  // "12abc" needs the end test and infinities the finite test.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> to_finite_float(double value) {
  // The negated comparison also catches NaN, which compares false.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace framework
