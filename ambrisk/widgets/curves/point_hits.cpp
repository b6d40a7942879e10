/*
 * Finds the handle under the pointer by a linear scan that carries the best hit so far. Both scans
 * hand each distance to better_hit, which alone applies the radius and the tie rule; the EQ scan
 * first derives each position from the current parameter values. The variants ending in _from take
 * a start index and an earlier best, so one search can run on over several spans.
 */
#include "ambrisk/widgets/curves/point_hits.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr float kLowestHz = 20.0f;
constexpr float kDecadesSpan = 6.9077554f;  // ln 1000: 20 Hz .. 20 kHz
constexpr float kGainSpanDb = 48.0f;        // +24 .. -24 dB

// The better of the best so far and a candidate at this distance.
std::optional<PointHit> better_hit(std::optional<PointHit> best, std::size_t index, float distance) {
  // The negated test also rejects a NaN distance; exactly 10 px still counts as a hit.
  if (!(distance <= HANDLE_HIT_RADIUS)) return best;
  // With two handles both 4 px away, the second is not strictly nearer, so the first stays.
  if (best && !(distance < best->distance)) return best;
  return PointHit{index, distance};
}

float distance_between(toolkit::Point a, toolkit::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::optional<PointHit> nearest_point_from(std::span<const toolkit::Point> rest, std::size_t first_index,
                                           std::optional<PointHit> best, toolkit::Point pointer) {
  for (std::size_t i = 0; i < rest.size(); ++i) best = better_hit(best, first_index + i, distance_between(rest[i], pointer));
  return best;
}

std::optional<std::size_t> nearest_point(std::span<const toolkit::Point> points, toolkit::Point pointer) {
  const std::optional<PointHit> hit = nearest_point_from(points, 0, std::nullopt, pointer);
  if (!hit) return std::nullopt;
  return hit->index;
}

toolkit::Point eq_handle_position(const EqHandle& handle, const toolkit::Rect& plot) {
  const float frequency_hz = handle.frequency ? handle.frequency->value() : kLowestHz;
  const float gain_db = handle.gain ? handle.gain->value() : 0.0f;
  // The quotient is at least 1, so the fraction never falls below 0: 200 Hz gives ln 10 / 6.9078,
  // about 0.333.
  const float x_fraction = std::log(drevolt::nan_max(frequency_hz, kLowestHz) / kLowestHz) / kDecadesSpan;
  // The 0 dB line is at half height; +12 dB gives 0.5 - 12 / 48 = 0.25, a quarter of the way down.
  return {plot.x + plot.width * drevolt::safe_clamp(x_fraction, 0.0f, 1.0f),
          plot.y + plot.height * drevolt::safe_clamp(0.5f - gain_db / kGainSpanDb, 0.0f, 1.0f)};
}

std::optional<PointHit> nearest_eq_handle_from(std::span<const EqHandle> rest, std::size_t first_index,
                                               std::optional<PointHit> best, const toolkit::Rect& plot,
                                               toolkit::Point pointer) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    best = better_hit(best, first_index + i, distance_between(eq_handle_position(rest[i], plot), pointer));
  }
  return best;
}

std::optional<std::size_t> eq_handle_at(std::span<const EqHandle> handles, const toolkit::Rect& plot,
                                        toolkit::Point pointer) {
  const std::optional<PointHit> hit = nearest_eq_handle_from(handles, 0, std::nullopt, plot, pointer);
  if (!hit) return std::nullopt;
  return hit->index;
}

}  // namespace ambrisk
