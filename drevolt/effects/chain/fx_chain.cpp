#include "drevolt/effects/chain/fx_chain.h"

#include <algorithm>
#include <cassert>

namespace drevolt {

namespace {

constexpr float kRampSeconds = 0.01f;
constexpr float kDelayMaxSeconds = 2.5f;

// The mix that can bypass each kind's slot, by kind; the distortion has none.
constexpr std::array<float FxSettings::*, kFxKindCount> kSlotMixes = {
    &FxSettings::fxfilter_mix, nullptr,           &FxSettings::chorus_mix, &FxSettings::flanger_mix,
    &FxSettings::delay_mix,    &FxSettings::reverb_mix, &FxSettings::eq_mix, &FxSettings::rotary_mix,
};

// A NaN mix does not count as off.
bool mixed_off(FxKind kind, const FxSettings& s) {
  const float FxSettings::*mix = kSlotMixes[fx_index(kind)];
  return mix != nullptr && s.*mix <= 0.0f;
}

// Checked by assert only, so release builds do not use it.
[[maybe_unused]] bool is_permutation(const FxOrder& order) {
  FxFlags seen{};
  for (FxKind kind : order) {
    if (fx_index(kind) >= kFxKindCount || seen[fx_index(kind)]) return false;
    seen[fx_index(kind)] = 1;
  }
  return true;
}

}  // namespace

FxChain::FxChain(float sample_rate)
    : chorus_(sample_rate),
      flanger_(sample_rate),
      delay_(sample_rate, kDelayMaxSeconds),
      reverb_(sample_rate),
      equalizer_(sample_rate),
      rotary_(sample_rate),
      sample_rate_(sample_rate),
      ramp_step_(1.0f / (sample_rate * kRampSeconds)) {
  enabled_.fill(1);
}

void FxChain::reset() {
  for (FxKind kind : kIdentityFxOrder) reset_slot(kind);
  active_ = {};
  wet_gain_ = {};
  input_ramp_ = {};
  idled_by_mix_ = {};
}

void FxChain::set_slots(const FxFlags& enabled, const FxOrder& order) {
  assert(is_permutation(order));
  for (std::size_t k = 0; k < kFxKindCount; ++k) {
    reset_pending_[k] = enabled[k] && (reset_pending_[k] || !enabled_[k]) ? 1 : 0;
  }
  enabled_ = enabled;
  order_ = order;
}

// Both inside the slot loop: a call for each slot, with the frame's trip through memory, cost
// more than the slot's bookkeeping and dispatch themselves.
[[gnu::always_inline]] inline StereoFrame FxChain::process_slot(FxKind kind, const FxSettings& settings,
                                                                StereoFrame in) {
  switch (kind) {
    case FxKind::Filter:
      return filter_.process(settings, in, sample_rate_);
    case FxKind::Distortion:
      return distortion_.process(settings, in, sample_rate_);
    case FxKind::Chorus:
      return chorus_.process(settings, in);
    case FxKind::Flanger:
      return flanger_.process(settings, in);
    case FxKind::Delay:
      return delay_.process_frame(settings, in.left, in.right);
    case FxKind::Reverb:
      return reverb_.process_frame(settings, in.left, in.right);
    case FxKind::EQ:
      return equalizer_.process(settings, in.left, in.right);
    case FxKind::Rotary:
      return rotary_.process_frame(settings, in.left, in.right);
  }
  return in;
}

[[gnu::always_inline]] inline StereoFrame FxChain::process_position(FxKind kind, const FxSettings& settings,
                                                                    StereoFrame in) {
  const std::size_t k = fx_index(kind);
  float target = 1.0f;
  if (active_[k]) {
    reset_pending_[k] = 0;
    target = enabled_[k] ? 1.0f : 0.0f;
  } else {
    if (!enabled_[k]) return in;
    start_slot(kind);
  }

  float& wet = wet_gain_[k];
  wet = wet < target ? std::min(wet + ramp_step_, target) : std::max(wet - ramp_step_, target);
  if (wet == 0.0f) {
    active_[k] = 0;
    return in;
  }

  StereoFrame input = in;
  float& ramp = input_ramp_[k];
  if (ramp < 1.0f) {
    input = {in.left * ramp, in.right * ramp};
    ramp = std::min(ramp + ramp_step_, 1.0f);
  }
  const StereoFrame out = process_slot(kind, settings, input);
  return {in.left + (out.left - in.left) * wet, in.right + (out.right - in.right) * wet};
}

StereoFrame FxChain::process(const FxSettings& settings, float left, float right) {
  StereoFrame frame{left, right};
  for (FxKind kind : order_) {
    // The common case of a muted slot stays in this loop.
    if (mixed_off(kind, settings)) {
      const std::size_t k = fx_index(kind);
      active_[k] = 0;
      wet_gain_[k] = 0.0f;
      idled_by_mix_[k] = 1;
      continue;
    }
    frame = process_position(kind, settings, frame);
  }
  return frame;
}

void FxChain::start_slot(FxKind kind) {
  const std::size_t k = fx_index(kind);
  reset_slot(kind);
  active_[k] = 1;
  if (idled_by_mix_[k]) {
    // The rising mix already fades the effect's own wet part in; ramping its input as well
    // would dip the dry signal that passes through the effect.
    wet_gain_[k] = 0.0f;
    input_ramp_[k] = 1.0f;
  } else {
    wet_gain_[k] = kind == FxKind::Distortion || reset_pending_[k] ? 0.0f : 1.0f;
    input_ramp_[k] = 0.0f;
  }
  reset_pending_[k] = 0;
  idled_by_mix_[k] = 0;
}

void FxChain::reset_slot(FxKind kind) {
  switch (kind) {
    case FxKind::Filter:
      filter_.reset();
      break;
    case FxKind::Distortion:
      distortion_.reset();
      break;
    case FxKind::Chorus:
      chorus_.reset();
      break;
    case FxKind::Flanger:
      flanger_.reset();
      break;
    case FxKind::Delay:
      delay_.reset();
      break;
    case FxKind::Reverb:
      reverb_.reset();
      break;
    case FxKind::EQ:
      equalizer_.reset();
      break;
    case FxKind::Rotary:
      rotary_.reset();
      break;
  }
}

}  // namespace drevolt
