/*
 * Checks the memoryless distortion curves and their averaged form. shape_distortion applies drive,
 * then bias, then the curve, and takes away what the bias alone would give; adaa_shape returns the
 * curve's mean between two inputs. The mean is compared with a slow numeric average of
 * shape_curve, so the curve is the reference for both.
 */
#include "drevolt/effects/distortion/distortion_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drevolt {
namespace {

constexpr DistortionShape kShapes[] = {DistortionShape::Soft, DistortionShape::Hard, DistortionShape::Fold};

TEST(ShapeDistortion, EveryShapeGivesZeroAtInputZeroWhateverTheBias) {
  for (DistortionShape shape : kShapes) {
    for (float bias : {0.0f, 0.4f, -1.0f}) {
      SCOPED_TRACE(::testing::Message() << "shape " << static_cast<int>(shape) << " bias " << bias);
      EXPECT_EQ(shape_distortion(shape, 7.0f, bias, 0.0f), 0.0f);
    }
  }
}

TEST(ShapeDistortion, DriveBelowOneCountsAsOne) {
  EXPECT_EQ(shape_distortion(DistortionShape::Hard, 0.5f, 0.0f, 2.0f), 1.0f);
  // This input tells the two drives apart: drive 1 gives 0.5, while a drive of 0.5 would give
  // 0.25.
  EXPECT_EQ(shape_distortion(DistortionShape::Hard, 0.5f, 0.0f, 0.5f), 0.5f);
  // A NaN drive also falls back to 1.
  EXPECT_EQ(shape_distortion(DistortionShape::Soft, NAN, 0.0f, 0.5f), std::tanh(0.5f));
}

TEST(ShapeDistortion, FoldAtDriveTwentyUsesDriveEight) {
  EXPECT_EQ(effective_drive(DistortionShape::Fold, 20.0f), 8.0f);
  EXPECT_EQ(effective_drive(DistortionShape::Fold, 1.0f), 1.0f);
  EXPECT_EQ(effective_drive(DistortionShape::Soft, 20.0f), 20.0f);
  // Input 0.25 at drive 8 lands on the curve's second peak: sin(pi/2 * 2) = 0.
  EXPECT_NEAR(shape_distortion(DistortionShape::Fold, 20.0f, 0.0f, 0.25f), 0.0f, 1e-6f);
  // 0.125 * 8 = 1 and sin(pi/2) = 1. With the drive left at 20 the curve would be read at 2.5 and
  // give about -0.71.
  EXPECT_NEAR(shape_distortion(DistortionShape::Fold, 20.0f, 0.0f, 0.125f), 1.0f, 1e-6f);
}

TEST(ShapeDistortion, UnknownShapeValuesFold) {
  const auto unknown = static_cast<DistortionShape>(9);
  EXPECT_EQ(shape_distortion(unknown, 3.0f, 0.1f, 0.3f), shape_distortion(DistortionShape::Fold, 3.0f, 0.1f, 0.3f));
}

TEST(ShapeDistortion, BiasShiftsTheCurveAndRemovesItsOffset) {
  // Bias is added after the drive: 2 * 0.5 + 0.3 = 1.3.
  EXPECT_FLOAT_EQ(shape_distortion(DistortionShape::Soft, 2.0f, 0.3f, 0.5f), std::tanh(1.3f) - std::tanh(0.3f));
  // 0.8 + 0.5 = 1.3 clips to 1, and removing the bias offset of 0.5 leaves 0.5.
  EXPECT_FLOAT_EQ(shape_distortion(DistortionShape::Hard, 1.0f, 0.5f, 0.8f), 0.5f);
}

// The mean of the curve over [a, b] by the midpoint rule.
double numeric_mean(DistortionShape shape, double a, double b) {
  constexpr int kSteps = 20000;
  double sum = 0.0;
  for (int i = 0; i < kSteps; ++i) {
    // Each slice is read at its middle. The sum is divided by the step count and not by b - a, so
    // b may lie below a.
    const double v = a + (b - a) * (i + 0.5) / kSteps;
    sum += shape_curve(shape, static_cast<float>(v));
  }
  return sum / kSteps;
}

TEST(AdaaShape, IsTheCurvesMeanBetweenTheTwoInputs) {
  // The pairs run both upwards and downwards, and some cross one or both of the hard clip points
  // at -1 and 1.
  const float pairs[][2] = {{0.2f, -0.3f}, {3.0f, 0.5f}, {-2.0f, 1.5f}, {1.2f, 4.0f}, {-0.9f, -1.4f}, {0.05f, 0.0f}};
  for (DistortionShape shape : kShapes) {
    for (const auto& pair : pairs) {
      SCOPED_TRACE(::testing::Message() << "shape " << static_cast<int>(shape) << " " << pair[0] << " from " << pair[1]);
      EXPECT_NEAR(adaa_shape(shape, pair[0], pair[1]), numeric_mean(shape, pair[1], pair[0]), 2e-4);
    }
  }
}

TEST(AdaaShape, SteadyInputGivesThePlainCurve) {
  // Two equal inputs span no width, so a quotient of antiderivative differences would be 0 / 0;
  // the plain curve is the limit.
  for (DistortionShape shape : kShapes) {
    for (float v : {0.0f, 0.3f, -0.8f, 2.5f}) {
      SCOPED_TRACE(::testing::Message() << "shape " << static_cast<int>(shape) << " v " << v);
      EXPECT_FLOAT_EQ(adaa_shape(shape, v, v), shape_curve(shape, v));
    }
  }
  // Hard beyond the clip on both sides is the rail exactly.
  EXPECT_EQ(adaa_shape(DistortionShape::Hard, 3.0f, 1.5f), 1.0f);
  EXPECT_EQ(adaa_shape(DistortionShape::Hard, -3.0f, -1.0f), -1.0f);
}

TEST(AdaaShape, LargeInputsStayFinite) {
  for (DistortionShape shape : kShapes) {
    SCOPED_TRACE(static_cast<int>(shape));
    // The antiderivative of tanh is log(cosh), and cosh(2001) overflows even a double if it is
    // computed literally.
    EXPECT_TRUE(std::isfinite(adaa_shape(shape, 2001.0f, -2001.0f)));
    // These inputs lie only about four float steps apart, which makes a difference quotient badly
    // conditioned.
    EXPECT_TRUE(std::isfinite(adaa_shape(shape, 2001.0f, 2001.0005f)));
  }
}

}  // namespace
}  // namespace drevolt
