#pragma once

// Which point or EQ handle the pointer is on: the nearest within 10 px, ties going to the earlier one.
// Pure; window thread.

#include <cstddef>
#include <optional>
#include <span>

#include "framework/params/float_parameter.h"
#include "toolkit/geometry.h"

namespace ambrisk {

inline constexpr float HANDLE_HIT_RADIUS = 10.0f;

struct PointHit {
  std::size_t index = 0;
  float distance = 0.0f;

  friend bool operator==(const PointHit&, const PointHit&) = default;
};

// Continues a search over `rest`, whose first element has index `first_index`: a point replaces the
// best when it is within the radius and strictly nearer.
std::optional<PointHit> nearest_point_from(std::span<const toolkit::Point> rest, std::size_t first_index,
                                           std::optional<PointHit> best, toolkit::Point pointer);
std::optional<std::size_t> nearest_point(std::span<const toolkit::Point> points, toolkit::Point pointer);

// One EQ handle: its frequency parameter and, for the shelves and the peak, its gain parameter; the
// current values are read when asked. The parameters outlive the handle.
struct EqHandle {
  const framework::FloatParameter* frequency = nullptr;
  const framework::FloatParameter* gain = nullptr;  // null for the cuts: they sit on the 0 dB line
};

// Where a handle sits on the EQ plot: 20 Hz..20 kHz left to right, +24..-24 dB top to bottom, clamped
// to the plot's edges.
toolkit::Point eq_handle_position(const EqHandle& handle, const toolkit::Rect& plot);
std::optional<PointHit> nearest_eq_handle_from(std::span<const EqHandle> rest, std::size_t first_index,
                                               std::optional<PointHit> best, const toolkit::Rect& plot,
                                               toolkit::Point pointer);
std::optional<std::size_t> eq_handle_at(std::span<const EqHandle> handles, const toolkit::Rect& plot,
                                        toolkit::Point pointer);

}  // namespace ambrisk
