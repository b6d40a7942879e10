#pragma once

// How length rules meet size limits. Every container of the toolkit follows these rules, and the layout
// tests pin each one:
//
//  1. Fixed takes its length, clamped into the limits: a parent's maximum beats a child's fixed length.
//  2. Shrink takes the content's (intrinsic) size, clamped into the limits.
//  3. Fill and FillPortion(n) take the maximum offered. Under an unbounded maximum (inside a scrolling
//     parent) they fall back to the content's size, at least the minimum: never infinity.
//  4. A container's size_estimate widens its own Shrink rule to Fill on an axis where any child's
//     estimate fills; in layout such a container takes the maximum offered on that axis. So a shrink row
//     holding a fill child (a flexible space) takes the width it is offered.
//  5. A stack measures its non-filling children first (fixed and shrink, in order) along its main axis,
//     each offered what the earlier ones left; the filling children then share what remains by portion
//     (Fill counts as portion 1): portions 2 and 1 of 300 give 200 and 100. Nothing left gives them 0.
//     Whether a child fills is read from its size_estimate.
//  6. Spacing lies between neighbouring children only; padding lies inside the container's bounds and is
//     taken off the space offered to the children.
//  7. A maximum width (or height) caps what the container is offered before its padding is taken off.
//  8. On a stack's cross axis the container is as large as its largest non-filling child (or the maximum,
//     when its own cross rule fills or rule 4 widens it); children that fill the cross axis are then laid
//     out again to that size, and every child is placed by the cross alignment.

#include <cstddef>

#include "toolkit/layout_types.h"

namespace toolkit {

enum class Alignment : unsigned char { Start, Center, End };

// Rules 1 to 3 for one axis.
float resolve_length(const LengthRule& rule, float min, float max, float intrinsic);
// Rules 1 to 3 for both axes.
Size resolve_size(const SizeRules& rules, const SizeLimits& limits, Size intrinsic);

// Rule 4: the estimate of a container with these own rules and these children's estimates.
SizeRules widen_by_children(SizeRules own, const SizeRules* child_estimates, std::size_t count);

// The limits after a maximum size and the own fixed rules are applied (rules 1 and 7).
SizeLimits constrain_limits(const SizeLimits& limits, const SizeRules& own, Size max_size);

// The limits shrunk by the padding; unbounded maxima stay unbounded.
SizeLimits inset_limits(const SizeLimits& limits, const Padding& padding);

// Where a child of this extent starts inside the available extent.
float align_offset(Alignment alignment, float available, float extent);

}  // namespace toolkit
