/*
 * Joins a ranged, optionally stepped value to its smoother. Changes only leave request bits
 * behind; smoothed_next collects them on the audio thread, and apply_smoother_requests turns them
 * into a jump or a glide. Typed text from either parser passes the same finite check and clamp.
 */
#include "framework/params/float_parameter.h"

#include <cmath>

#include "framework/params/text_number.h"

namespace framework {

FloatParameter::FloatParameter(std::string name, float default_plain, FloatOptions options)
    : Parameter(ParameterKind::Float, std::move(name), std::move(options.unit), options.flags),
      range_(options.range),
      step_(options.step),
      text_(options.text ? std::move(options.text) : rounded_text(2)),
      parse_(std::move(options.parse)),
      smoother_(options.smoothing, range_.snap(default_plain, options.step)) {
  init_value(default_plain);
}

void FloatParameter::apply_smoother_requests(uint8_t requests) {
  // A reset wins when both bits are set: the jump already lands on the current value, so no glide
  // is needed.
  if (requests & kResetRequest) {
    smoother_.reset(modulated_plain());
  } else if (requests & kRetargetRequest) {
    smoother_.set_target(sample_rate_.load(std::memory_order_relaxed), modulated_plain());
  }
}

void FloatParameter::set_sample_rate(float sample_rate) {
  // Stored before the request, whose release pairs with the audio thread's acquire, so the new
  // rate is visible once the reset is taken.
  sample_rate_.store(sample_rate, std::memory_order_relaxed);
  request_smoother_reset();
}

uint32_t FloatParameter::step_count() const {
  // Written as a negation so that a NaN step also counts as continuous.
  if (!(step_ > 0.0f)) return 0;
  // A range of 0 to 1 with step 0.25 gives 4; the bounds below keep the cast within uint32_t.
  const double steps = std::round((static_cast<double>(range_.max()) - range_.min()) / step_);
  return steps >= 1.0 && steps < 4.0e9 ? static_cast<uint32_t>(steps) : 0;
}

std::optional<float> FloatParameter::parse_text(std::string_view text) const {
  std::optional<float> plain;
  if (parse_) {
    plain = parse_(text);
  } else if (const auto number = parse_decimal(strip_suffix_ignoring_case(trim(text), trim(unit())))) {
    plain = to_finite_float(*number);
  }
  if (!plain || !std::isfinite(*plain)) return std::nullopt;
  return clamp_plain(*plain);
}

}  // namespace framework
