#pragma once
// Per-sample glide of a float parameter towards its latest value. Audio thread only.
#include <cstdint>

namespace framework {

// How a parameter glides to a new value, over time_ms milliseconds:
//   None         jumps at once;
//   Linear       equal steps of the plain value;
//   Logarithmic  equal ratios of the plain value (for gains); when the start or the target is
//                not above 0 there is no ratio, and the glide is linear instead.
struct SmoothingKind {
  enum class Shape : uint8_t { None, Linear, Logarithmic };
  Shape shape = Shape::None;
  float time_ms = 0.0f;

  static constexpr SmoothingKind none() { return {}; }
  static constexpr SmoothingKind linear(float time_ms) { return {Shape::Linear, time_ms}; }
  static constexpr SmoothingKind logarithmic(float time_ms) { return {Shape::Logarithmic, time_ms}; }
};

// The glide state of one parameter. Owned by the parameter; only the audio thread touches it.
// A glide takes round(time_ms * sample_rate / 1000) samples (at least 1), counted from the call
// of set_target; its last step lands exactly on the target.
class ValueSmoother {
 public:
  ValueSmoother(SmoothingKind kind, float value) : kind_(kind), current_(value), target_(value) {}

  SmoothingKind kind() const { return kind_; }
  // Starts a glide from the current value to `target`.
  void set_target(float sample_rate, float target);
  // Jumps to `value` and ends any glide.
  void reset(float value);
  // Advances one sample and returns the new value. Inline, as a smoother at rest is the common
  // case on the audio thread.
  float next() { return steps_left_ == 0 ? current_ : glide_step(); }

  float current() const { return current_; }
  float target() const { return target_; }
  uint32_t steps_left() const { return steps_left_; }

 private:
  // next while a glide runs.
  float glide_step();

  SmoothingKind kind_;
  float current_;
  float target_;
  // Added (Linear) or multiplied (Logarithmic) per sample.
  float step_ = 0.0f;
  bool multiplicative_ = false;
  uint32_t steps_left_ = 0;
};

}  // namespace framework
