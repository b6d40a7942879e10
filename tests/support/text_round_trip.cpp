/*
 * Parses a shown text, checks the value against the parameter's range, formats it again and
 * compares the two texts.
 */
#include "tests/support/text_round_trip.h"

#include <cmath>
#include <optional>

namespace test_support {

namespace {

constexpr std::string_view kOffText = "Off";

}  // namespace

std::string text_round_trip_fault(const framework::ParameterServices& services, size_t index, std::string_view shown) {
  const std::optional<double> parsed = services.text_to_plain(index, shown);
  if (!parsed) return "\"" + std::string(shown) + "\" does not parse";
  const framework::Parameter& p = services.rows()[index].ref.parameter();
  // NaN would pass both range comparisons, so finiteness is tested first.
  if (!std::isfinite(*parsed) || *parsed < p.min_plain() || *parsed > p.max_plain()) {
    return "\"" + std::string(shown) + "\" parses to " + std::to_string(*parsed) + ", outside the range";
  }
  const std::string again = *services.value_text(index, *parsed, true);
  if (again == shown) return "";
  // parsed holds a value here, so an "Off" that does not parse compares unequal and the fault is
  // reported.
  if (again == kOffText && services.text_to_plain(index, kOffText) == parsed) return "";
  return "\"" + std::string(shown) + "\" parses to " + std::to_string(*parsed) + ", which shows \"" + again + "\"";
}

}  // namespace test_support
