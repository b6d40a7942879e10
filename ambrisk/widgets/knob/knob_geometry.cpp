/*
 * Derives the knob's sizes, radii and points from its bounds and diameter, for drawing and hit
 * testing alike, so the ring that reacts is the ring that is drawn.
 */
#include "ambrisk/widgets/knob/knob_geometry.h"

#include <cmath>
#include <numbers>

namespace ambrisk {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTrackInset = 3.0f;
constexpr float kRingInset = 6.0f;
constexpr float kFaceInset = 8.5f;
constexpr float kRingTolerance = 1.5f;

}  // namespace

toolkit::Size knob_size(float diameter, bool has_label) {
  if (!has_label) return {diameter, diameter};
  return {diameter + 12.0f, diameter + 18.0f};
}

KnobGeometry knob_geometry(const toolkit::Rect& bounds, float diameter) {
  const float radius = diameter / 2.0f;
  const toolkit::Point center{bounds.x + bounds.width / 2.0f, bounds.y + radius};
  // For a diameter of 36 the track, ring and face radii are 15, 12 and 9.5.
  return {center,
          radius - kTrackInset,
          radius - kRingInset,
          radius - kFaceInset,
          {center.x - radius, bounds.y, diameter, diameter}};
}

float knob_angle(float value) { return 1.25f * kPi + value * 1.5f * kPi; }

toolkit::Point point_on_circle(toolkit::Point center, float radius, float angle) {
  // Angle 0 points up, so sine gives x, and cosine is subtracted because screen y grows downwards.
  return {center.x + radius * std::sin(angle), center.y - radius * std::cos(angle)};
}

bool on_ring_band(const KnobGeometry& geometry, toolkit::Point p) {
  const float distance = std::hypot(p.x - geometry.center.x, p.y - geometry.center.y);
  // For a diameter of 36, distances from 10.5 to 13.5 hit.
  return std::fabs(distance - geometry.ring_radius) <= kRingTolerance;
}

}  // namespace ambrisk
