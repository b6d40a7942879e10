/*
 * Formats a route's amount by its kind, as a flip point for switches and a signed number
 * otherwise.
 */
#include "ambrisk/modulation/mod_amount_text.h"

#include <charconv>
#include <cstdio>

namespace ambrisk {

namespace {

// The switch flips where the route's offset reaches one half.
std::string switch_amount_text(float amount) {
  // The negated test also catches NaN.
  if (!(amount > 0.0f)) return "never";
  // Amount 0.8 gives 0.625, "at 62.5%"; 0.4 gives 1.25, beyond full travel, so "never".
  const float share = 0.5f / amount;
  if (!(share <= 1.0f)) return "never";
  char digits[32];
  // to_chars writes no terminator, so result.ptr marks the end.
  const auto result = std::to_chars(digits, digits + sizeof digits, share * 100.0f);
  return "at " + std::string(digits, result.ptr) + "%";
}

std::string signed_amount_text(float amount) {
  if (amount == 0.0f) amount = 0.0f;  // -0 reads as +0.00
  char text[48];
  std::snprintf(text, sizeof text, "%+.2f", static_cast<double>(amount));
  return text;
}

}  // namespace

std::string format_mod_amount(std::uint8_t kind, float amount) {
  return kind == SWITCH_AMOUNT ? switch_amount_text(amount) : signed_amount_text(amount);
}

}  // namespace ambrisk
