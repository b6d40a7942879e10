#pragma once
#include <string>

#include "framework/params/parameter.h"
#include "framework/params/value_range.h"
#include "framework/params/value_smoother.h"
#include "framework/params/value_texts.h"

namespace framework {

struct FloatOptions {
  ValueRange range = ValueRange::linear(0.0f, 1.0f);
  SmoothingKind smoothing = SmoothingKind::none();
  // Step size in plain units; 0 for none.
  float step = 0.0f;
  std::string unit = {};
  uint32_t flags = 0;
  // Empty: rounded_text(2).
  ValueToText text = {};
  // Empty: a decimal number, with or without the unit.
  TextToValue parse = {};
};

// A continuous parameter with a smoother. The smoother's state belongs to the audio thread:
// only smoothed_next and smoothed_value touch it.
class FloatParameter final : public Parameter {
 public:
  FloatParameter(std::string name, float default_plain, FloatOptions options);

  const ValueRange& range() const { return range_; }
  float step() const { return step_; }
  SmoothingKind smoothing() const { return smoother_.kind(); }

  // The modulated plain value, unsmoothed. Any thread.
  float value() const { return modulated_plain(); }

  // Audio thread: advances the smoother one sample, after taking any change or reset made since
  // the last step, and returns the smoothed value.
  float smoothed_next() {
    if (const uint8_t requests = take_smoother_requests()) apply_smoother_requests(requests);
    return smoother_.next();
  }
  // Audio thread: the smoother's current value, without stepping.
  float smoothed_value() const { return smoother_.current(); }
  // Audio thread: whether the smoother is still on its way to a target.
  bool gliding() const { return smoother_.steps_left() != 0; }
  // Main thread, at activation: the rate later glides are timed with. Asks for a reset.
  void set_sample_rate(float sample_rate);

  float min_plain() const override { return range_.min(); }
  float max_plain() const override { return range_.max(); }
  uint32_t step_count() const override;
  float clamp_plain(float plain) const override { return range_.snap(plain, step_); }
  float normalize(float plain) const override { return range_.normalize(plain); }
  float unnormalize(float normalized) const override { return range_.snap(range_.unnormalize(normalized), step_); }
  std::string value_text(float plain) const override { return text_(plain); }
  std::optional<float> parse_text(std::string_view text) const override;

 private:
  void apply_smoother_requests(uint8_t requests);

  ValueRange range_;
  float step_;
  ValueToText text_;
  TextToValue parse_;
  std::atomic<float> sample_rate_{44100.0f};
  ValueSmoother smoother_;
};

}  // namespace framework
