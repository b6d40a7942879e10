#pragma once

// The segmented control's geometry: one row of equal segments inside a 2-pixel inset with 2-pixel gaps,
// and the option a normalized value selects. Pure.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "toolkit/geometry.h"

namespace ambrisk {

// Segment i of n (n taken as 1 when 0) in the bounds.
toolkit::Rect segment_rect(const toolkit::Rect& bounds, std::size_t count, std::size_t index);
// The first segment holding p (left and top edges inside, right and bottom outside); none in the gaps
// and insets.
std::optional<std::size_t> segment_at(const toolkit::Rect& bounds, std::size_t count, toolkit::Point p);
// The option a value selects with s = steps (taken as 1 when 0): min(round(v · s), s), halves away from
// zero; a negative or not-a-number product selects 0.
std::size_t option_for_value(float normalized, std::uint32_t steps);

inline constexpr float SEGMENTED_HEIGHT = 28.0f;

}  // namespace ambrisk
