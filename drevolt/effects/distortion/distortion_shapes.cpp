#include "drevolt/effects/distortion/distortion_shapes.h"

#include <cmath>
#include <numbers>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The fold's drive covers 1..8 while the drive itself covers 1..20.
constexpr float kFoldDriveScale = 7.0f / 19.0f;
// Below these differences the antiderivative quotient loses its precision.
constexpr float kSoftMinStep = 0.001f;
constexpr float kHardMinStep = 1e-6f;
constexpr float kFoldSincSeriesLimit = 0.001f;

// The antiderivative of the hard clip.
float hard_antiderivative(float z) { return std::fabs(z) <= 1.0f ? z * z / 2.0f : std::fabs(z) - 0.5f; }

// The antiderivative of tanh is ln(cosh(z)) = |z| + log1p(exp(-2|z|)) - ln 2, a form that never
// overflows; the constant cancels in the difference.
float adaa_soft(float v, float v_prev, SoftLogTerms& terms) {
  const float d = v - v_prev;
  if (std::fabs(d) > kSoftMinStep) {
    // The earlier end first: it is the later end of the interval before, so its term is kept,
    // and only then is the oldest kept term replaced by the new end's.
    const float prev_term = terms(v_prev);
    const float term = terms(v);
    return ((std::fabs(v) - std::fabs(v_prev)) + (term - prev_term)) / d;
  }
  return std::tanh((v + v_prev) / 2.0f);
}

float adaa_hard(float v, float v_prev) {
  const float m = (v + v_prev) / 2.0f;
  const float d = v - v_prev;
  if (std::fabs(v) <= 1.0f && std::fabs(v_prev) <= 1.0f) return m;
  if (v >= 1.0f && v_prev >= 1.0f) return 1.0f;
  if (v <= -1.0f && v_prev <= -1.0f) return -1.0f;
  if (std::fabs(d) > kHardMinStep) return (hard_antiderivative(v) - hard_antiderivative(v_prev)) / d;
  return safe_clamp(m, -1.0f, 1.0f);
}

// sin(pi/2 v) has the exact mean sin(pi/2 m) * sinc(pi/4 d) over [v_prev, v].
float adaa_fold(float v, float v_prev) {
  const float m = (v + v_prev) / 2.0f;
  const float a = (v - v_prev) * kPi / 4.0f;
  const float q = std::fabs(a) < kFoldSincSeriesLimit ? 1.0f - a * a / 6.0f : std::sin(a) / a;
  return std::sin(kPi / 2.0f * m) * q;
}

}  // namespace

float soft_log_term(float z) { return std::log1p(std::exp(-2.0f * std::fabs(z))); }

float effective_drive(DistortionShape shape, float drive) {
  const float d = nan_max(drive, 1.0f);
  if (shape == DistortionShape::Soft || shape == DistortionShape::Hard) return d;
  return (d - 1.0f) * kFoldDriveScale + 1.0f;
}

float shape_curve(DistortionShape shape, float v) {
  switch (shape) {
    case DistortionShape::Soft:
      return std::tanh(v);
    case DistortionShape::Hard:
      return safe_clamp(v, -1.0f, 1.0f);
    default:
      return std::sin(kPi / 2.0f * v);
  }
}

float shape_distortion(DistortionShape shape, float drive, float bias, float x) {
  const float u = effective_drive(shape, drive) * x + bias;
  return shape_curve(shape, u) - shape_curve(shape, bias);
}

float adaa_shape(DistortionShape shape, float v, float v_prev) {
  SoftLogTerms terms;
  return adaa_shape(shape, v, v_prev, terms);
}

float adaa_shape(DistortionShape shape, float v, float v_prev, SoftLogTerms& terms) {
  switch (shape) {
    case DistortionShape::Soft:
      return adaa_soft(v, v_prev, terms);
    case DistortionShape::Hard:
      return adaa_hard(v, v_prev);
    default:
      return adaa_fold(v, v_prev);
  }
}

}  // namespace drevolt
