/*
 * Supplies closures that turn frequencies and times into shown text, and typed text back into
 * values. Each captures what it needs by value, so it can outlive the call that made it.
 */
#include "drevolt/params/fx/fx_value_texts.h"

#include <cmath>

#include "framework/params/text_number.h"

namespace drevolt {

namespace {

constexpr std::string_view kOffText = "Off";
constexpr std::string_view kMilliseconds = "ms";

}  // namespace

framework::ValueToText freq_or_off_text(float threshold_hz, float min_hz) {
  const framework::ValueToText hz_text = framework::hz_khz_text(0);
  // Settled once, when the closure is made: with a minimum of 20, a threshold of 20 puts the off
  // end at the bottom and one of 20000 puts it at the top.
  const bool off_at_bottom = threshold_hz <= min_hz;
  // Only the threshold and beyond read "Off": a value short of it is a working filter, even where
  // its rounded text ("20.0 kHz") types back as the threshold.
  return [hz_text, threshold_hz, off_at_bottom](float hz) -> std::string {
    const bool off = off_at_bottom ? hz <= threshold_hz : hz >= threshold_hz;
    return off ? std::string(kOffText) : hz_text(hz);
  };
}

framework::TextToValue freq_or_off_parse(float threshold_hz) {
  const framework::TextToValue hz_parse = framework::hz_khz_parse();
  return [hz_parse, threshold_hz](std::string_view text) -> std::optional<float> {
    // The threshold returned here meets both comparisons in freq_or_off_text, whichever end is
    // off.
    if (framework::equals_ignoring_case(framework::trim(text), kOffText)) return threshold_hz;
    return hz_parse(text);
  };
}

framework::ValueToText seconds_as_ms_text() {
  return [](float seconds) { return framework::fixed_text(std::round(static_cast<double>(seconds) * 1000.0), 0); };
}

framework::TextToValue ms_to_seconds_parse() {
  return [](std::string_view text) -> std::optional<float> {
    while (text.ends_with(kMilliseconds)) text.remove_suffix(kMilliseconds.size());
    // The trim comes after the unit is removed, because that leaves a blank behind: "80 ms"
    // becomes "80 " and then "80".
    const std::optional<double> ms = framework::parse_decimal(framework::trim(text));
    if (!ms) return std::nullopt;
    return framework::to_finite_float(*ms / 1000.0);
  };
}

}  // namespace drevolt
