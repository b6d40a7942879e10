/*
 * Blends two delay engines: a pair of shared lines that plays Digital, PingPong and Tape, and one
 * DelayChannel per side for Bbd. For each sample, process_frame glides the delay time, moves the
 * mode weights toward the chosen mode, runs the engines that are still heard and mixes their
 * echoes with the input. An engine that has been idle is cleared before it runs again, so old
 * echoes do not come back. After a reset, the first frame takes its time and mode at once instead
 * of gliding there.
 */
#include "drevolt/effects/delay/delay.h"

#include <cmath>

#include "drevolt/cached_result.h"
#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr float kMinTimeS = 0.001f;
// Kept under 1 so that the fed-back signal is scaled down on each pass.
constexpr float kMaxFeedback = 0.95f;
// The time glides by at most this many seconds per second.
constexpr float kGlideRate = 0.5f;
constexpr float kBbdFadeS = 0.02f;
constexpr float kTapeFadeS = 0.2f;
constexpr float kPingPongFadeS = 0.01f;
// Wow and flutter: rates, swings, and the time below which the swing shrinks so the read never
// passes the write position. Their sum is the extra room the shared lines keep.
constexpr float kWowHz = 0.6f;
constexpr float kFlutterHz = 7.0f;
constexpr float kWowSwingS = 0.0015f;
constexpr float kFlutterSwingS = 0.00015f;
constexpr float kFullSwingTimeS = 0.0033f;
constexpr float kTapeRoomS = 0.00165f;
constexpr float kTapeDrive = 1.2f;
constexpr std::size_t kExtraCells = 4;
constexpr std::size_t kMinCells = 2;
constexpr std::uint32_t kLeftSeed = 0x1234ABCD;
constexpr std::uint32_t kRightSeed = 0x9E3779B9;

// Rounds up to whole cells before adding the spare ones: 2.5 s at 48000 Hz takes 120000 + 4 cells.
std::size_t line_cells(float seconds, float sample_rate) {
  const auto cells = saturating_cast<std::size_t>(std::ceil(seconds * sample_rate)) + kExtraCells;
  return cells < kMinCells ? kMinCells : cells;
}

// Stored values past the last mode arrive as Digital.
DelayMode known_mode(DelayMode mode) {
  switch (mode) {
    case DelayMode::PingPong:
    case DelayMode::Tape:
    case DelayMode::Bbd:
      return mode;
    default:
      return DelayMode::Digital;
  }
}

// One step of a linear fade. The limits make the weight land exactly on 0 or 1, which the tests
// for a finished fade rely on.
float toward(float weight, bool up, float step) {
  return up ? nan_min(weight + step, 1.0f) : nan_max(weight - step, 0.0f);
}

}  // namespace

Delay::Delay(float sample_rate, float max_time_s)
    : sample_rate_(sample_rate), max_time_s_(max_time_s), steps_(rate_steps(sample_rate)) {
  // build_lines runs twice: the first pass finds out how many cells are taken, the second hands
  // out a block of that size. Both passes therefore have to take the same cells.
  LineArena measuring;
  build_lines(measuring);
  arena_ = LineArena(measuring.cells_taken());
  build_lines(arena_);
}

Delay::RateSteps Delay::rate_steps(float sample_rate) {
  return {.glide_s = kGlideRate / sample_rate,
          .wow = kWowHz / sample_rate,
          .flutter = kFlutterHz / sample_rate,
          .bbd_fade = 1.0f / (kBbdFadeS * sample_rate),
          .tape_fade = 1.0f / (kTapeFadeS * sample_rate),
          .ping_pong_fade = 1.0f / (kPingPongFadeS * sample_rate)};
}

void Delay::build_lines(LineArena& arena) {
  // The shared lines need room for the tape swing on top of the longest time; the Bbd channels are
  // not read with that swing.
  const std::size_t shared = line_cells(max_time_s_ + kTapeRoomS, sample_rate_);
  const std::size_t channel = line_cells(max_time_s_, sample_rate_);
  left_line_ = arena.take(shared);
  right_line_ = arena.take(shared);
  left_channel_ = DelayChannel(arena.take(channel), sample_rate_, max_time_s_, kLeftSeed);
  right_channel_ = DelayChannel(arena.take(channel), sample_rate_, max_time_s_, kRightSeed);
}

void Delay::reset() {
  left_line_.clear();
  right_line_.clear();
  left_loop_ = {};
  right_loop_ = {};
  left_channel_.clear();
  right_channel_.clear();
  wow_phase_ = flutter_phase_ = 0.0f;
  // Both engines count as running because they have just been cleared, which spares the next frame
  // from clearing them again.
  shared_lines_active_ = bbd_active_ = snap_pending_ = true;
}

void Delay::snap(float target_s, DelayMode mode) {
  current_time_s_ = target_s;
  bbd_weight_ = mode == DelayMode::Bbd ? 1.0f : 0.0f;
  tape_weight_ = mode == DelayMode::Tape ? 1.0f : 0.0f;
  ping_pong_weight_ = mode == DelayMode::PingPong ? 1.0f : 0.0f;
  // The ping-pong weight may still have to move, as after a snap to Bbd when PingPong was chosen
  // before it, so the early return in move_mode_weights must not apply yet.
  weights_settled_ = false;
  snap_pending_ = false;
}

void Delay::update_loop(float low_cut_hz, float high_cut_hz) {
  // A cutoff that is not finite keeps the coefficients in use.
  if (!std::isfinite(low_cut_hz) || !std::isfinite(high_cut_hz)) return;
  if (loop_cutoffs_known_ && low_cut_hz == last_low_cut_hz_ && high_cut_hz == last_high_cut_hz_) return;
  loop_cutoffs_known_ = true;
  last_low_cut_hz_ = low_cut_hz;
  last_high_cut_hz_ = high_cut_hz;
  loop_ = loop_filter_coefficients(low_cut_hz, high_cut_hz, sample_rate_);
}

void Delay::move_mode_weights(DelayMode mode) {
  // While the mode stays, the mode before the bucket brigade stays too: it changes only with the mode.
  if (weights_settled_ && settled_mode_ == mode) return;
  const float bbd = toward(bbd_weight_, mode == DelayMode::Bbd, steps_.bbd_fade);
  const float tape = toward(tape_weight_, mode == DelayMode::Tape, steps_.tape_fade);
  // Keeps following the mode chosen before the bucket brigade while that one plays.
  const float ping_pong = toward(ping_pong_weight_, last_non_bbd_mode_ == DelayMode::PingPong, steps_.ping_pong_fade);
  // A step that changes none of the three weights means the fades have ended, so later frames
  // return early until the mode changes.
  weights_settled_ =
      same_bits(bbd, bbd_weight_) && same_bits(tape, tape_weight_) && same_bits(ping_pong, ping_pong_weight_);
  settled_mode_ = mode;
  bbd_weight_ = bbd;
  tape_weight_ = tape;
  ping_pong_weight_ = ping_pong;
}

StereoFrame Delay::tape_offsets_s() {
  // Without tape weight the wow and flutter phases stand still, and they continue from there when
  // it returns.
  if (!(tape_weight_ > 0.0f)) return {};
  // Below 3.3 ms the swing shrinks with the time and stays within half of it: at 1 ms the depth is
  // at most 0.303 and the offset at most 0.5 ms.
  const float depth = tape_weight_ * nan_min(current_time_s_ / kFullSwingTimeS, 1.0f);
  wow_phase_ = wrapped_phase(wow_phase_ + steps_.wow);
  flutter_phase_ = wrapped_phase(flutter_phase_ + steps_.flutter);
  const float wow = kTwoPi<float> * wow_phase_;
  const float flutter = kTwoPi<float> * flutter_phase_;
  // The right channel runs a quarter cycle ahead.
  return {depth * (kWowSwingS * std::sin(wow) + kFlutterSwingS * std::sin(flutter)),
          depth * (kWowSwingS * std::cos(wow) + kFlutterSwingS * std::cos(flutter))};
}

float Delay::line_input(LoopState& state, float x) const {
  state.high_cut = flush_non_normal(state.high_cut + loop_.high_cut * (x - state.high_cut));
  // This low-pass follows what lies below the low cut; subtracting it from the high-cut signal
  // leaves the band between the two. The filters sit ahead of the line, so a repeat is filtered
  // again on each pass.
  state.low_cut = flush_non_normal(state.low_cut + loop_.low_cut * (state.high_cut - state.low_cut));
  float y = state.high_cut - state.low_cut;
  // For small y the curve is close to y, so quiet echoes pass nearly unchanged, while at full tape
  // weight loud ones level off at 1 / 1.2, about 0.83.
  if (tape_weight_ > 0.0f) y += tape_weight_ * (std::tanh(kTapeDrive * y) / kTapeDrive - y);
  return flush_non_normal(y);
}

StereoFrame Delay::run_shared_lines(float left, float right, float feedback) {
  if (!shared_lines_active_) {
    left_line_.clear();
    right_line_.clear();
    left_loop_ = {};
    right_loop_ = {};
  }
  shared_lines_active_ = true;

  const StereoFrame offset = tape_offsets_s();
  // Read before this sample's write: the newest stored sample is already one sample old.
  const lanes::Floats4 echo = left_line_.read_cubic_pair(right_line_, (current_time_s_ + offset.left) * sample_rate_ - 1.0f,
                                                         (current_time_s_ + offset.right) * sample_rate_ - 1.0f);
  const float echo_left = echo[0];
  const float echo_right = echo[1];

  const StereoFrame straight{left + feedback * echo_left, right + feedback * echo_right};
  // The mono sum enters the left line only; each side's echo feeds the other side's line.
  const StereoFrame ping_pong{0.5f * (left + right) + feedback * echo_right, feedback * echo_left};
  // The blend acts on what is written, so echoes already in the lines play on as they were. At w =
  // 1 and feedback 0.5, with the loop filters left aside, a left input of 1 returns as 0.5 on the
  // left, 0.25 on the right, then 0.125 on the left.
  const float w = ping_pong_weight_;
  left_line_.write(line_input(left_loop_, straight.left + w * (ping_pong.left - straight.left)));
  right_line_.write(line_input(right_loop_, straight.right + w * (ping_pong.right - straight.right)));
  return {echo_left, echo_right};
}

StereoFrame Delay::process_frame(const FxSettings& settings, float left, float right) {
  const DelayMode mode = known_mode(settings.delay_type);
  const float target_s =
      std::isfinite(settings.delay_time) ? safe_clamp(settings.delay_time, kMinTimeS, max_time_s_) : current_time_s_;
  if (snap_pending_) snap(target_s, mode);
  // Must come before move_mode_weights, which reads it as the ping-pong target.
  if (mode != DelayMode::Bbd) last_non_bbd_mode_ = mode;
  const float feedback =
      std::isfinite(settings.delay_feedback) ? safe_clamp(settings.delay_feedback, 0.0f, kMaxFeedback) : 0.0f;
  update_loop(settings.delay_low_cut, settings.delay_high_cut);
  // At half a second per second, a change from 0.5 s to 0.6 s takes 0.2 s. Moving the read point
  // gradually avoids a jump in the echoes.
  current_time_s_ += safe_clamp(target_s - current_time_s_, -steps_.glide_s, steps_.glide_s);
  move_mode_weights(mode);

  // The channels keep running after the mode has changed until their weight has faded to 0.
  const bool bbd_needed = mode == DelayMode::Bbd || bbd_weight_ > 0.0f;
  if (bbd_needed && !bbd_active_) {
    left_channel_.clear();
    right_channel_.clear();
  }
  StereoFrame shared{};
  // During a fade both engines run on the same input; the shared lines stop only once the Bbd
  // weight has reached 1.
  if (bbd_weight_ < 1.0f) {
    shared = run_shared_lines(left, right, feedback);
  } else {
    // The shared lines, their loop states and the tape phases hold until they run again.
    shared_lines_active_ = false;
  }
  bbd_active_ = bbd_needed;

  StereoFrame bbd{};
  if (bbd_needed) {
    bbd.left = left_channel_.process(left, current_time_s_, feedback, loop_);
    bbd.right = right_channel_.process(right, current_time_s_, feedback, loop_);
  }
  const float mix = settings.delay_mix;
  // An engine that did not run supplies zeros, and its share of the blend is 0 at that point, so
  // it does not dilute the other.
  const float wet_left = shared.left + bbd_weight_ * (bbd.left - shared.left);
  const float wet_right = shared.right + bbd_weight_ * (bbd.right - shared.right);
  return {left + mix * (wet_left - left), right + mix * (wet_right - right)};
}

}  // namespace drevolt
