/*
 * Renders the reverb's wet path sample by sample. process() glides size and damp, moves the type
 * weights, wakes the selected network, and only then feeds the pre-delayed input to the networks
 * that are active. A weight scales what goes into a network, not what comes out, so a deselected
 * tail rings on at its own level. The first sample after construction or reset() goes through
 * snap() instead of gliding. Loop gains follow the glide in blocks, as they are too costly for
 * every sample.
 */
#include "drevolt/effects/reverb/reverb.h"

#include <cmath>

#include "drevolt/cached_result.h"
#include "drevolt/effects/reverb/reverb_decay.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kMaxPredelaySeconds = 0.25f;
constexpr std::size_t kPredelayExtraCells = 8;
// Headroom the pre-delay target keeps from the line's end.
constexpr std::size_t kPredelayCapMargin = 4;
constexpr float kSmoothingSeconds = 0.05f;
constexpr float kCrossfadeSeconds = 0.02f;
constexpr float kIdleSeconds = 0.1f;
constexpr float kSilence = 0.00001f;
constexpr std::uint32_t kRefreshPeriod = 32;
// Smallest glide of size or damp that is worth new loop gains.
constexpr float kRefreshThreshold = 0.0001f;
constexpr std::array<ReverbType, 3> kTypeOrder = {ReverbType::Room, ReverbType::Hall, ReverbType::Plate};

float finite_or(float x, float fallback) { return std::isfinite(x) ? x : fallback; }

// Reverb::index() turns the type straight into an array subscript, so a stored value other than
// Hall or Plate becomes Room here.
ReverbType selected_type(ReverbType stored) {
  switch (stored) {
    case ReverbType::Hall:
    case ReverbType::Plate:
      return stored;
    default:
      return ReverbType::Room;
  }
}

}  // namespace

Reverb::Reverb(float sample_rate)
    : sample_rate_(sample_rate),
      smoothing_coefficient_(1.0f - std::exp(-1.0f / (kSmoothingSeconds * sample_rate))),
      type_step_(1.0f / (kCrossfadeSeconds * sample_rate)),
      predelay_step_(1.0f / (kCrossfadeSeconds * sample_rate)),
      idle_limit_(saturating_cast<std::uint32_t>(kIdleSeconds * sample_rate)) {
  // The same build runs twice: the first pass only counts cells, the second takes the lines from
  // one block of that size. Both passes must therefore take the same cells.
  LineArena measuring;
  build_lines(measuring);
  arena_ = LineArena(measuring.cells_taken());
  build_lines(arena_);
}

void Reverb::build_lines(LineArena& arena) {
  room_ = RoomNetwork::build(sample_rate_, arena);
  hall_ = HallNetwork::build(sample_rate_, arena);
  plate_ = PlateNetwork::build(sample_rate_, arena);
  const std::size_t predelay_cells =
      saturating_cast<std::size_t>(kMaxPredelaySeconds * sample_rate_) + kPredelayExtraCells;
  // At 48000 Hz the longest pre-delay is 12000 samples and each line asks for 12008 cells, which
  // leaves room for the margin and for the extra cell that predelayed() reads.
  left_predelay_ = arena.take(predelay_cells);
  right_predelay_ = arena.take(predelay_cells);
}

void Reverb::reset() {
  clear_room();
  clear_hall();
  clear_plate();
  left_predelay_.clear();
  right_predelay_.clear();
  snap_pending_ = true;
}

// Moves the target only; predelayed() fades over to it. Rounding to whole samples lets the taps
// read without interpolation.
void Reverb::set_predelay(float seconds) {
  if (!std::isfinite(seconds)) return;
  const float samples = std::round(safe_clamp(seconds, 0.0f, kMaxPredelaySeconds) * sample_rate_);
  target_predelay_ = std::min(predelay_cells() - kPredelayCapMargin, saturating_cast<std::size_t>(samples));
}

void Reverb::update_decay(ReverbType type) {
  const float decay_s = reverb_decay_time_s(type, size_);
  const float pole = reverb_damping_pole(damp_, sample_rate_);
  switch (type) {
    case ReverbType::Hall:
      hall_.set_decay(decay_s, pole, sample_rate_);
      break;
    case ReverbType::Plate:
      plate_.set_decay(decay_s, pole);
      break;
    case ReverbType::Room:
    default:
      room_.set_decay(decay_s, pole, sample_rate_);
      break;
  }
}

void Reverb::snap(ReverbType selected, float size, float damp) {
  snap_pending_ = false;
  size_ = size;
  damp_ = damp;
  // The weights are written directly below, so an earlier settled state no longer vouches for
  // them.
  weights_settled_ = false;
  for (std::size_t t = 0; t < kTypes; ++t) {
    type_weights_[t] = t == index(selected) ? 1.0f : 0.0f;
    active_[t] = t == index(selected);
    idle_counters_[t] = 0;
  }
  // A crossfade of 1 means that no fade is running, so the new pre-delay applies at once.
  predelay_crossfade_ = 1.0f;
  previous_predelay_ = target_predelay_;
  current_predelay_ = target_predelay_;
  for (ReverbType type : kTypeOrder) update_decay(type);
  last_size_ = size_;
  last_damp_ = damp_;
  refresh_counter_ = 0;
}

// Weights move in straight lines, by 1/960 per sample at 48000 Hz. The clamps land on exactly 0
// and 1, which lets the bit comparison detect rest and update_idle() test for zero.
void Reverb::move_type_weights(ReverbType selected) {
  if (weights_settled_ && settled_type_ == selected) return;
  bool moved = false;
  for (std::size_t t = 0; t < kTypes; ++t) {
    float& weight = type_weights_[t];
    const float next =
        t == index(selected) ? std::min(weight + type_step_, 1.0f) : std::max(weight - type_step_, 0.0f);
    moved |= !same_bits(next, weight);
    weight = next;
  }
  weights_settled_ = !moved;
  settled_type_ = selected;
}

// A sleeping network still holds its old signal, because snap() and update_idle() only drop its
// flag. It is cleared here so that no stale tail sounds, and its decay is recomputed because
// refresh_decay() passes over sleeping networks.
void Reverb::wake(ReverbType selected) {
  const std::size_t t = index(selected);
  if (active_[t]) return;
  switch (selected) {
    case ReverbType::Hall:
      clear_hall();
      break;
    case ReverbType::Plate:
      clear_plate();
      break;
    case ReverbType::Room:
    default:
      clear_room();
      break;
  }
  active_[t] = true;
  idle_counters_[t] = 0;
  update_decay(selected);
}

void Reverb::refresh_decay() {
  if (++refresh_counter_ < kRefreshPeriod) return;
  refresh_counter_ = 0;
  // The comparison is with the values of the last refresh, not the last sample, so a slow glide
  // adds up until it crosses the threshold.
  if (std::fabs(size_ - last_size_) <= kRefreshThreshold && std::fabs(damp_ - last_damp_) <= kRefreshThreshold) return;
  last_size_ = size_;
  last_damp_ = damp_;
  for (ReverbType type : kTypeOrder) {
    if (is_active(type)) update_decay(type);
  }
}

StereoFrame Reverb::predelayed(float left, float right) {
  // Writing first makes tap(1) the current sample, hence the + 1 in the reads: a pre-delay of 0
  // passes the input straight through.
  left_predelay_.write(left);
  right_predelay_.write(right);
  // A new target waits until the running fade has ended, since restarting midway would jump.
  // Targets set and replaced in the meantime are skipped.
  if (predelay_crossfade_ == 1.0f && current_predelay_ != target_predelay_) {
    previous_predelay_ = current_predelay_;
    current_predelay_ = target_predelay_;
    predelay_crossfade_ = 0.0f;
  }
  if (predelay_crossfade_ < 1.0f) {
    predelay_crossfade_ = std::min(predelay_crossfade_ + predelay_step_, 1.0f);
    const float c = predelay_crossfade_;
    const auto read = [&](const DelayLine& line) {
      return (1.0f - c) * line.tap(previous_predelay_ + 1) + c * line.tap(current_predelay_ + 1);
    };
    return {read(left_predelay_), read(right_predelay_)};
  }
  return {left_predelay_.tap(current_predelay_ + 1), right_predelay_.tap(current_predelay_ + 1)};
}

StereoFrame Reverb::run_network(ReverbType type, float left, float right) {
  switch (type) {
    case ReverbType::Hall:
      return hall_.process(left, right);
    case ReverbType::Plate:
      return plate_.process(left, right);
    case ReverbType::Room:
    default:
      return room_.process(left, right);
  }
}

// Puts a network to sleep after 0.1 s of unbroken silence, 4800 samples at 48000 Hz. One louder
// sample, a nonzero weight or being selected starts the count again.
void Reverb::update_idle(ReverbType type, ReverbType selected, StereoFrame out) {
  const std::size_t t = index(type);
  const bool silent_and_unfed =
      type != selected && type_weights_[t] == 0.0f && std::fabs(out.left) + std::fabs(out.right) < kSilence;
  if (!silent_and_unfed) {
    idle_counters_[t] = 0;
    return;
  }
  if (++idle_counters_[t] >= idle_limit_) active_[t] = false;
}

StereoFrame Reverb::process(const ReverbSettings& settings, float left, float right) {
  // A non-finite size or damping holds the smoothed value where it is, while a non-finite width
  // falls back to full width.
  const float size = std::isfinite(settings.size) ? safe_clamp(settings.size, 0.0f, 1.0f) : size_;
  const float damp = std::isfinite(settings.damping) ? safe_clamp(settings.damping, 0.0f, 1.0f) : damp_;
  const float width = std::isfinite(settings.width) ? safe_clamp(settings.width, 0.0f, 1.0f) : 1.0f;
  const ReverbType selected = selected_type(settings.type);

  if (snap_pending_) {
    snap(selected, size, damp);
  } else {
    size_ += smoothing_coefficient_ * (size - size_);
    damp_ += smoothing_coefficient_ * (damp - damp_);
  }
  move_type_weights(selected);
  wake(selected);
  refresh_decay();

  const StereoFrame pre = predelayed(finite_or(left, 0.0f), finite_or(right, 0.0f));
  StereoFrame sum;
  for (ReverbType type : kTypeOrder) {
    if (!is_active(type)) continue;
    const float weight = type_weights_[index(type)];
    const StereoFrame out = run_network(type, pre.left * weight, pre.right * weight);
    update_idle(type, selected, out);
    sum.left += out.left;
    sum.right += out.right;
  }

  // Width 1 returns the sum unchanged. At width 0 a sum of 1 left and 0 right gives mid 0.5 and
  // side 0, so both outputs are 0.5 * 1.2 = 0.6.
  const float mid = 0.5f * (sum.left + sum.right);
  const float side = 0.5f * (sum.left - sum.right) * width;
  // Narrowing sums correlated channels; the lift keeps the level of a narrow image up.
  const float lift = 1.0f + 0.2f * (1.0f - width);
  return {(mid + side) * lift, (mid - side) * lift};
}

StereoFrame Reverb::process_frame(const FxSettings& settings, float left, float right) {
  const ReverbSettings wet_settings{settings.reverb_type, settings.reverb_size, settings.reverb_damp,
                                    settings.reverb_width};
  const StereoFrame wet = process(wet_settings, left, right);
  const float mix = settings.reverb_mix;
  return {left + mix * (wet.left - left), right + mix * (wet.right - right)};
}

}  // namespace drevolt
