#pragma once
#include "drevolt/effects/distortion/soft_log_terms.h"
#include "drevolt/params/fx/fx_enums.h"

namespace drevolt {

// The distortion's three transfer curves. In these pure functions Soft is tanh, Hard clamps to
// -1..1 and every other shape value folds with sin(pi/2 * v); the effect itself maps unknown
// shapes to Soft before it calls them.

// The drive the shape works with: the drive raised to at least 1 (NaN counts as 1), and for Fold
// mapped onto 1..8 over the drive's 1..20, since folding turns over much sooner than clipping.
float effective_drive(DistortionShape shape, float drive);

// The shape's plain curve at v.
float shape_curve(DistortionShape shape, float v);

// The plain curve the editor draws: S(drive' * x + bias) - S(bias), without anti-aliasing. Pure.
float shape_distortion(DistortionShape shape, float drive, float bias, float x);

// The mean of the curve between the previous and the current shaper input, from its first
// antiderivative; a steady input gives the plain curve. Falls back to the curve at the midpoint
// where the difference is too small for the quotient to hold its precision. Pure.
float adaa_shape(DistortionShape shape, float v, float v_prev);
// The same, taking the soft shape's log terms from `terms`; the same bits.
float adaa_shape(DistortionShape shape, float v, float v_prev, SoftLogTerms& terms);

}  // namespace drevolt
