/*
 * Pairs each text that reads "Off" at the bottom with a parser that reads it back; both parsers
 * share one helper and differ only in the unit it strips.
 */
#include "src/params/main_value_texts.h"

#include "framework/params/text_number.h"

namespace vornikel {

namespace {

// "Off" or a number with an optional unit word after it.
framework::TextToValue off_or_number_parse(std::string_view unit) {
  // The lambda keeps only a view of the unit, so the characters must outlive the parser; the
  // string literals passed below do.
  return [unit](std::string_view text) -> std::optional<float> {
    const std::string_view trimmed = framework::trim(text);
    if (framework::equals_ignoring_case(trimmed, "off")) return 0.0f;
    const std::optional<double> number = framework::parse_decimal(framework::strip_suffix_ignoring_case(trimmed, unit));
    if (!number) return std::nullopt;
    return framework::to_finite_float(*number);
  };
}

}  // namespace

framework::ValueToText off_or_times_text() {
  return [](float value) -> std::string {
    // Values below 0.05 would round to "0.0x"; they show "Off" instead, which parses back as
    // exactly 0.
    if (value < 0.05f) return "Off";
    return framework::fixed_text(value, 1) + "x";
  };
}

framework::TextToValue off_or_times_parse() { return off_or_number_parse("x"); }

framework::ValueToText off_or_hz_text() {
  return [](float value) -> std::string {
    if (value < 20.0f) return "Off";
    return framework::fixed_text(value, 0);
  };
}

framework::TextToValue off_or_hz_parse() { return off_or_number_parse("Hz"); }

}  // namespace vornikel
