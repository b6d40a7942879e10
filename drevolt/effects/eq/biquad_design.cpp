/*
 * Turns an equaliser band into second-order filter coefficients with a0 divided out. One route
 * evaluates a closed formula for the band's kind; the other fits the squared magnitude at chosen
 * frequencies and takes square roots to recover real coefficients. A fit returns nothing when a
 * needed square comes out negative, and the closed formula then serves the same band. Both routes
 * clamp the frequency identically, and no state is kept between calls.
 */
#include "drevolt/effects/eq/biquad_design.h"

#include <cmath>
#include <optional>
#include <numbers>

#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr double kMinFrequencyHz = 10.0;
constexpr double kMaxFrequencyOfRate = 0.49;
constexpr double kMinQ = 0.1;
constexpr double kSqrt2 = 1.4142135623730951;

double clamped_frequency(const EqBand& band, double rate) {
  return safe_clamp(static_cast<double>(band.frequency_hz), kMinFrequencyHz, kMaxFrequencyOfRate * rate);
}

BiquadCoefficients normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// Squared-magnitude form of a biquad in phi = sin^2(w / 2):
// |H|^2 = (B0 (1 - phi) + B1 phi + 4 B2 phi (1 - phi)) / (A0 (1 - phi) + A1 phi + 4 A2 phi (1 - phi)).
struct SquaredForm {
  double c0, c1, c2;
};

struct Factor {
  double f0, f1, f2;
};

// The polynomial f0 + f1 z^-1 + f2 z^-2 whose squared magnitude is `form`; none when the form has
// no real factor.
std::optional<Factor> factorise(const SquaredForm& form) {
  // These roots are the polynomial's values at 0 Hz and at Nyquist: {4, 0, 0} gives 2 and 0, so w
  // = 1 and the factor is 1 + z^-1.
  const double root0 = std::sqrt(form.c0);
  const double root1 = std::sqrt(form.c1);
  const double w = (root0 + root1) / 2.0;
  const double discriminant = w * w + form.c2;
  // The negated test also rejects the NaN that the square root of a negative c0 or c1 leaves in w.
  if (!(discriminant >= 0.0)) return std::nullopt;
  // f0 and f2 have sum w and product -c2 / 4. Giving f0 the larger of the two keeps the
  // polynomial's roots inside or on the unit circle, which the shelf's poles rely on.
  const double f0 = (w + std::sqrt(discriminant)) / 2.0;
  return Factor{f0, (root0 - root1) / 2.0, -form.c2 / (4.0 * f0)};
}

// phi at w0 and the squared-magnitude form of the denominator 1 + a1 z^-1 + a2 z^-2.
struct PoleForm {
  double phi0, phi1, phi2;
  double a0_sq, a1_sq, a2_sq;
};

PoleForm pole_form(double w0, double a1, double a2) {
  const double s = std::sin(w0 / 2.0);
  const double phi1 = s * s;
  const double phi0 = 1.0 - phi1;
  const double sum = 1.0 + a1 + a2;
  const double difference = 1.0 - a1 + a2;
  return {phi0, phi1, 4.0 * phi0 * phi1, sum * sum, difference * difference, -4.0 * a2};
}

std::optional<BiquadCoefficients> matched_high_cut(double w0) {
  // The poles are the analogue Butterworth pair mapped by z = e^s, so only the zeros remain to be
  // fitted.
  const double a1 = -2.0 * std::exp(-0.70710678 * w0) * std::cos(0.70710678 * w0);
  const double a2 = std::exp(-1.41421356 * w0);
  const PoleForm p = pole_form(w0, a1, a2);
  const double r1 = (p.a0_sq * p.phi0 + p.a1_sq * p.phi1 + p.a2_sq * p.phi2) * 0.5;
  const double b1_sq = (r1 - p.a0_sq * p.phi0) / p.phi1;
  if (b1_sq < 0.0) return std::nullopt;
  const double dc = 1.0 + a1 + a2;
  // With b2 fixed at 0, making b0 + b1 equal dc sets the gain at 0 Hz to 1.
  const double b0 = (std::sqrt(b1_sq) + dc) / 2.0;
  return BiquadCoefficients{b0, dc - b0, 0.0, a1, a2};
}

std::optional<BiquadCoefficients> matched_peak(double w0, double gain_db, double q) {
  const double g = std::pow(10.0, gain_db / 20.0);
  // Above 1 the poles are real and cos gives way to cosh: at 0 dB, q = 0.25 gives zeta = 2, while
  // q = 1 gives 0.5.
  const double zeta = 1.0 / (2.0 * std::sqrt(g) * std::max(q, kMinQ));
  const double ringing = zeta <= 1.0 ? std::cos(std::sqrt(1.0 - zeta * zeta) * w0)
                                     : std::cosh(std::sqrt(zeta * zeta - 1.0) * w0);
  const double a1 = -2.0 * std::exp(-zeta * w0) * ringing;
  const double a2 = std::exp(-2.0 * zeta * w0);
  const PoleForm p = pole_form(w0, a1, a2);
  const double g2 = g * g;
  // r1 fixes the squared gain at w0 to g2, r2 makes its slope there zero so that the extremum sits
  // at w0, and b0_sq holds 0 Hz at unity.
  const double r1 = (p.a0_sq * p.phi0 + p.a1_sq * p.phi1 + p.a2_sq * p.phi2) * g2;
  const double r2 = (p.a1_sq - p.a0_sq + 4.0 * (p.phi0 - p.phi1) * p.a2_sq) * g2;
  const double b0_sq = p.a0_sq;
  const double b2_sq = (r1 - r2 * p.phi1 - b0_sq) / (4.0 * p.phi1 * p.phi1);
  const double b1_sq = r2 + b0_sq + 4.0 * (p.phi1 - p.phi0) * b2_sq;
  if (b1_sq < 0.0) return std::nullopt;
  const std::optional<Factor> zeros = factorise({b0_sq, b1_sq, b2_sq});
  if (!zeros) return std::nullopt;
  return BiquadCoefficients{zeros->f0, zeros->f1, zeros->f2, a1, a2};
}

std::optional<BiquadCoefficients> matched_shelf(bool high, double fc, double rate, double gain_db) {
  const double gain = std::pow(10.0, gain_db / 20.0);
  // At unity gain every target below is 1 and the expression for c becomes 0 / 0, so the identity
  // filter is returned instead.
  if (std::fabs(1.0 - gain) < 1e-6) return BiquadCoefficients{1.0, 0.0, 0.0, 0.0, 0.0};
  // The low shelf is the high-shelf shape for 1 / gain, scaled by gain.
  const double g = high ? gain : 1.0 / gain;
  const double h = 1.0 / g;
  const double nu = fc / (rate / 2.0);
  const double p = nu / std::sqrt(1.543 * nu * nu + 0.16);
  const double q = nu / std::sqrt(3.806 * nu * nu + 0.947);
  const double nu4 = nu * nu * nu * nu;
  // Squared magnitude of the analogue shelf, with x as a fraction of Nyquist: 1 at x = 0, g at x =
  // nu, and tending to g * g far above. For g = 2 the corner gives 3 / 1.5 = 2.
  const auto target = [&](double x) {
    const double x4 = x * x * x * x;
    return (g * x4 + nu4) / (h * x4 + nu4);
  };
  const double m0 = (g + nu4) / (h + nu4);
  const double m1 = target(p);
  const double m2 = target(q);
  const double s0 = std::pow(std::sin(std::numbers::pi / 2.0 * p), 2.0);
  const double s1 = std::pow(std::sin(std::numbers::pi / 2.0 * q), 2.0);

  // Meeting the target at p and at q each demands a value of d. Equating the two leaves a linear
  // equation in c, and d then follows from p alone.
  const double c = ((m0 - m1) * s0 * s0 * (1.0 - s1) * (m2 - 1.0) - (m0 - m2) * s1 * s1 * (1.0 - s0) * (m1 - 1.0)) /
                   ((m0 - m2) * s1 * s1 * s0 * (1.0 - s0) * (m1 - 1.0) - (m0 - m1) * s0 * s0 * s1 * (1.0 - s1) * (m2 - 1.0));
  const double d = (1.0 - s0) * (m1 - 1.0) * (1.0 + c * s0) / ((m0 - m1) * s0 * s0);
  if (d < 0.0 || m0 * d < 0.0) return std::nullopt;

  const std::optional<Factor> zeros = factorise({1.0, m0 * d, (c - m0 * d) / 4.0});
  const std::optional<Factor> poles = factorise({1.0, d, (c - d) / 4.0});
  if (!zeros || !poles) return std::nullopt;
  const double a0 = poles->f0;
  // A low shelf of gain 2 is fitted as a fall from 1 towards 0.5, then doubled to run from 2
  // towards 1.
  const double scale = (high ? 1.0 : gain) / a0;
  return BiquadCoefficients{zeros->f0 * scale, zeros->f1 * scale, zeros->f2 * scale, poles->f1 / a0,
                            poles->f2 / a0};
}

bool all_finite(const BiquadCoefficients& c) {
  return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.a1) &&
         std::isfinite(c.a2);
}

}  // namespace

BiquadCoefficients design_biquad(const EqBand& band, float sample_rate) {
  const double rate = sample_rate;
  const double w0 = kTwoPi<double> * clamped_frequency(band, rate) / rate;
  const double c = std::cos(w0);
  const double s = std::sin(w0);
  switch (band.kind) {
    case EqBandKind::LowCut: {
      const double alpha = s / kSqrt2;
      const double b0 = (1.0 + c) / 2.0;
      return normalised(b0, -(1.0 + c), b0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }
    case EqBandKind::Peak: {
      // The square root of the linear gain. It multiplies alpha in the numerator and divides it in
      // the denominator, so the centre gain is a * a: at 20 dB, a is about 3.162 and the gain 10.
      const double a = std::pow(10.0, band.gain_db / 40.0);
      const double alpha = s / (2.0 * std::max(static_cast<double>(band.q), kMinQ));
      return normalised(1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c, 1.0 - alpha / a);
    }
    case EqBandKind::LowShelf: {
      const double a = std::pow(10.0, band.gain_db / 40.0);
      // At 0 Hz the numerator comes to a * a times the denominator; at Nyquist the two are equal,
      // leaving the top untouched.
      const double beta = 2.0 * std::sqrt(a) * s / kSqrt2;
      return normalised(a * ((a + 1.0) - (a - 1.0) * c + beta), 2.0 * a * ((a - 1.0) - (a + 1.0) * c),
                        a * ((a + 1.0) - (a - 1.0) * c - beta), (a + 1.0) + (a - 1.0) * c + beta,
                        -2.0 * ((a - 1.0) + (a + 1.0) * c), (a + 1.0) + (a - 1.0) * c - beta);
    }
    case EqBandKind::HighShelf: {
      const double a = std::pow(10.0, band.gain_db / 40.0);
      const double beta = 2.0 * std::sqrt(a) * s / kSqrt2;
      return normalised(a * ((a + 1.0) + (a - 1.0) * c + beta), -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
                        a * ((a + 1.0) + (a - 1.0) * c - beta), (a + 1.0) - (a - 1.0) * c + beta,
                        2.0 * ((a - 1.0) - (a + 1.0) * c), (a + 1.0) - (a - 1.0) * c - beta);
    }
    case EqBandKind::HighCut:
    default: {
      const double alpha = s / kSqrt2;
      const double b0 = (1.0 - c) / 2.0;
      return normalised(b0, 1.0 - c, b0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }
  }
}

BiquadCoefficients design_eq_band(const EqBand& band, float sample_rate) {
  const double rate = sample_rate;
  const double fc = clamped_frequency(band, rate);
  const double w0 = kTwoPi<double> * fc / rate;
  std::optional<BiquadCoefficients> matched;
  switch (band.kind) {
    case EqBandKind::HighCut:
      matched = matched_high_cut(w0);
      break;
    case EqBandKind::Peak:
      matched = matched_peak(w0, band.gain_db, band.q);
      break;
    case EqBandKind::LowShelf:
    case EqBandKind::HighShelf:
      matched = matched_shelf(band.kind == EqBandKind::HighShelf, fc, rate, band.gain_db);
      break;
    default:
      break;
  }
  // The `< 0.0` tests in the fits let a NaN through, so a result is accepted only once all five
  // coefficients are finite.
  if (matched && all_finite(*matched)) return *matched;
  return design_biquad(band, sample_rate);
}

}  // namespace drevolt
