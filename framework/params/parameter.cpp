/*
 * Implements the shared value cells on top of each kind's clamp and normalize. Both setters end in
 * set_plain, which stores the values and then posts a glide request; modulation is stored apart
 * and combined only on reading. Each request also notifies the change group, if one is attached.
 */
#include "framework/params/parameter.h"

#include <cmath>

namespace framework {

namespace {

float unit_clamp(float x) {
  // The negated test sends NaN to 0 as well.
  if (!(x >= 0.0f)) return 0.0f;
  return x > 1.0f ? 1.0f : x;
}

}  // namespace

Parameter::Parameter(ParameterKind kind, std::string name, std::string unit, uint32_t flags)
    : kind_(kind), name_(std::move(name)), unit_(std::move(unit)), flags_(flags) {}

void Parameter::init_value(float default_plain) {
  default_plain_ = clamp_plain(default_plain);
  plain_.store(default_plain_, std::memory_order_relaxed);
  normalized_.store(normalize(default_plain_), std::memory_order_relaxed);
}

// The sum is limited here, not in set_modulation: normalized 0.8 with offset 0.5 reads as 1.
float Parameter::offset_plain(float offset) const { return unnormalize(unit_clamp(normalized() + offset)); }

bool Parameter::set_plain(float plain) {
  if (!std::isfinite(plain)) return false;
  const float value = clamp_plain(plain);
  plain_.store(value, std::memory_order_relaxed);
  normalized_.store(normalize(value), std::memory_order_relaxed);
  request(kRetargetRequest);
  return true;
}

bool Parameter::set_normalized(float normalized) {
  if (!std::isfinite(normalized)) return false;
  // Going through the plain value puts the normalized cell on the grid too: 0.6 on a switch is
  // stored as 1.
  return set_plain(unnormalize(unit_clamp(normalized)));
}

bool Parameter::set_modulation(float normalized_offset) {
  if (!std::isfinite(normalized_offset)) return false;
  modulation_.store(normalized_offset, std::memory_order_relaxed);
  request(kRetargetRequest);
  return true;
}

void Parameter::request_smoother_reset() { request(kResetRequest); }

void Parameter::request(uint8_t smoother_request) {
  // The release publishes the relaxed stores made before it to the audio thread's acquiring
  // exchange, so request must come after them.
  smoother_requests_.fetch_or(smoother_request, std::memory_order_release);
  if (changes_ != nullptr) changes_->note();
}

}  // namespace framework
