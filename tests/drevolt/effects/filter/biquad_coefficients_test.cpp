/*
 * Checks that biquad_coefficients gives what design_biquad computes in double, each coefficient
 * cast to float and stored under its own name.
 */
#include "drevolt/effects/filter/biquad_coefficients.h"

#include <gtest/gtest.h>

#include "drevolt/effects/eq/biquad_design.h"

namespace drevolt {
namespace {

TEST(BiquadCoefficients, AreTheDoubleDesignRoundedToFloatInOrder) {
  const EqBand bands[] = {{EqBandKind::HighShelf, 3000.0f, 6.5f, 0.0f},
                          {EqBandKind::Peak, 800.0f, -4.0f, 2.0f},
                          {EqBandKind::LowCut, 40.0f, 0.0f, 0.0f}};
  for (const EqBand& band : bands) {
    SCOPED_TRACE(static_cast<int>(band.kind));
    const BiquadCoefficients d = design_biquad(band, 44100.0f);
    const FloatBiquadCoefficients f = biquad_coefficients(band, 44100.0f);
    // Exact equality holds only if the design runs in double and is rounded once at the end;
    // designing in float could differ in the last bits.
    EXPECT_EQ(f.b0, static_cast<float>(d.b0));
    EXPECT_EQ(f.b1, static_cast<float>(d.b1));
    EXPECT_EQ(f.b2, static_cast<float>(d.b2));
    EXPECT_EQ(f.a1, static_cast<float>(d.a1));
    EXPECT_EQ(f.a2, static_cast<float>(d.a2));
  }
}

}  // namespace
}  // namespace drevolt
