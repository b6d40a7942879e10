#include "framework/params/value_texts.h"

#include <algorithm>
#include <cmath>

#include "framework/params/text_number.h"

namespace framework {

namespace {

// Below this a gain counts as silence: its text is "-inf" and "-inf" parses back to it.
constexpr double kSilenceDb = -100.0;

}  // namespace

ValueToText rounded_text(int decimals) {
  return [decimals](float plain) { return fixed_text(plain, decimals); };
}

ValueToText gain_db_text(int decimals) {
  return [decimals](float gain) -> std::string {
    const double db = gain > 0.0f ? 20.0 * std::log10(static_cast<double>(gain)) : kSilenceDb;
    // Decided on the shown digits: a "-100.00" would read back as silence and show "-inf".
    if (shown_value(db, decimals) <= kSilenceDb) return "-inf";
    return fixed_text(db, decimals);
  };
}

TextToValue gain_db_parse() {
  return [](std::string_view text) -> std::optional<float> {
    const std::string_view number = trim(strip_suffix_ignoring_case(trim(text), "dB"));
    if (equals_ignoring_case(number, "-inf")) return 0.0f;
    const std::optional<double> db = parse_decimal(number);
    if (!db) return std::nullopt;
    if (*db <= kSilenceDb) return 0.0f;
    return to_finite_float(std::pow(10.0, *db / 20.0));
  };
}

ValueToText hz_khz_text(int decimals) {
  return [decimals](float hz) -> std::string {
    // Decided on the shown digits: 999.9 shows "1.0 kHz", never a "1000 Hz" that reads back as
    // 1000 and then shows "1.0 kHz".
    if (shown_value(hz, decimals) < 1000.0) return fixed_text(hz, decimals) + " Hz";
    return fixed_text(hz / 1000.0, std::max(decimals, 1)) + " kHz";
  };
}

TextToValue hz_khz_parse() {
  return [](std::string_view text) -> std::optional<float> {
    std::string_view number = strip_suffix_ignoring_case(trim(text), "Hz");
    const std::string_view without_kilo = strip_suffix_ignoring_case(number, "k");
    const double scale = without_kilo.size() < number.size() ? 1000.0 : 1.0;
    const std::optional<double> value = parse_decimal(without_kilo);
    if (!value) return std::nullopt;
    return to_finite_float(*value * scale);
  };
}

}  // namespace framework
