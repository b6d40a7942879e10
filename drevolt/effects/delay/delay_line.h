#pragma once
#include <cassert>
#include <cstddef>
#include <cstring>

#include "drevolt/float_lanes.h"
#include "drevolt/safe_math.h"

namespace drevolt {

// A ring of float cells that an effect writes once per sample and reads back at integer or
// fractional delays. The line does not own its cells: its effect hands it a slice of the one
// block it allocates when it is built (see LineArena), so the line is cheap to copy but must not
// outlive that block. Lines hold fewer than 2^31 cells. Audio thread; nothing here allocates.
class DelayLine {
 public:
  DelayLine() = default;
  // `cells` must hold `size` floats (size >= 1), zeroed by the owner.
  DelayLine(float* cells, std::size_t size) : cells_(cells), size_(size) {}

  std::size_t size() const { return size_; }

  void write(float x) {
    cells_[write_index_] = x;
    write_index_ = write_index_ + 1 == size_ ? 0 : write_index_ + 1;
  }

  // The sample written `delay` writes ago for 1 <= delay < size; 0 and every longer delay give
  // the oldest cell.
  float tap(std::size_t delay) const {
    if (delay == 0 || delay >= size_) return cells_[write_index_];
    return written_ago(delay);
  }

  // Linear interpolation between the samples written floor(d) + 1 and floor(d) + 2 writes ago.
  // Inline, like the cubic read: the modulated effects read several times per sample.
  float read_linear(float delay) const {
    const float d = safe_clamp(delay, 0.0f, static_cast<float>(size_ - 1));
    // d >= 0, so the truncating cast is the floor, and the whole part is exact as a float.
    const auto i = saturating_cast<std::size_t>(d);
    const float whole = static_cast<float>(i);
    const float a = written_ago(i + 1);
    const float b = written_ago(i + 2);
    return a + (b - a) * (d - whole);
  }
  // Four-point Lagrange interpolation; read_cubic(d) sits where tap(d + 1) does, so callers that
  // want a nominal delay N read at N - 1.
  float read_cubic(float delay) const {
    const float upper = size_ < 4 ? 1.0f : static_cast<float>(size_ - 3);
    const float d = safe_clamp(delay, 1.0f, upper);
    const auto i = saturating_cast<std::size_t>(d);
    const float whole = static_cast<float>(i);
    const float x = d - whole;
    const float p0 = written_ago(i);
    const float p1 = written_ago(i + 1);
    const float p2 = written_ago(i + 2);
    const float p3 = written_ago(i + 3);
    const float w0 = -x * (x - 1.0f) * (x - 2.0f) / 6.0f;
    const float w1 = (x + 1.0f) * (x - 1.0f) * (x - 2.0f) / 2.0f;
    const float w2 = -x * (x + 1.0f) * (x - 2.0f) / 2.0f;
    const float w3 = x * (x + 1.0f) * (x - 1.0f) / 6.0f;
    return ((w1 * p1 + w0 * p0) + w2 * p2) + w3 * p3;
  }

  // The two reads at four delays at once, each lane with the bits of the read above: the rotors
  // read their line along every microphone path each sample.
  lanes::Floats4 read_linear(lanes::Floats4 delay) const {
    const lanes::Floats4 d = lanes::safe_clamp(delay, 0.0f, static_cast<float>(size_ - 1));
    const lanes::Ints4 i = lanes::truncate(d);
    lanes::Floats4 p[4];
    for (int lane = 0; lane < 4; ++lane) p[lane] = four_written_ago(static_cast<std::size_t>(i[lane]) + 1);
    lanes::transpose(p);
    const lanes::Floats4 a = p[3];
    const lanes::Floats4 b = p[2];
    return a + (b - a) * (d - lanes::to_floats(i));
  }
  lanes::Floats4 read_cubic(lanes::Floats4 delay) const {
    const CubicPosition at = cubic_position(delay);
    lanes::Floats4 p[4];
    for (int lane = 0; lane < 4; ++lane) p[lane] = four_written_ago(static_cast<std::size_t>(at.whole[lane]));
    return cubic_sum(at.fraction, p);
  }
  // The cubic read of this line at `delay` in lane 0 and of `other` at `other_delay` in lane 1,
  // with the bits of the one-delay reads; lanes 2 and 3 hold nothing of use. A stereo pair of
  // lines shares the index and weight work. `other` must have this line's size.
  lanes::Floats4 read_cubic_pair(const DelayLine& other, float delay, float other_delay) const {
    assert(other.size_ == size_);
    const CubicPosition at = cubic_position(lanes::Floats4{delay, other_delay, delay, other_delay});
    lanes::Floats4 p[4] = {four_written_ago(static_cast<std::size_t>(at.whole[0])),
                           other.four_written_ago(static_cast<std::size_t>(at.whole[1])), lanes::Floats4{},
                           lanes::Floats4{}};
    return cubic_sum(at.fraction, p);
  }
  // The cubic reads of lanes 0 and 2 from this line and of lanes 1 and 3 from `other`, each with
  // the bits of the one-delay read: the chorus's voices alternate between its two lines. `other`
  // must have this line's size.
  lanes::Floats4 read_cubic_alternating(const DelayLine& other, lanes::Floats4 delay) const {
    assert(other.size_ == size_);
    const CubicPosition at = cubic_position(delay);
    lanes::Floats4 p[4];
    for (int lane = 0; lane < 4; ++lane) {
      p[lane] = (lane % 2 == 0 ? *this : other).four_written_ago(static_cast<std::size_t>(at.whole[lane]));
    }
    return cubic_sum(at.fraction, p);
  }

  void clear();

 private:
  // Any k >= 1; wraps modulo the size. The reads reach at most one turn past the line (more only
  // on lines under 4 cells), so subtracting beats dividing.
  float written_ago(std::size_t k) const {
    while (k > size_) k -= size_;
    return cells_[write_index_ >= k ? write_index_ - k : write_index_ + size_ - k];
  }

  struct CubicPosition {
    lanes::Ints4 whole;
    lanes::Floats4 fraction;
  };
  // The cubic read's clamp of each lane, split into whole and fractional parts.
  CubicPosition cubic_position(lanes::Floats4 delay) const {
    const float upper = size_ < 4 ? 1.0f : static_cast<float>(size_ - 3);
    const lanes::Floats4 d = lanes::safe_clamp(delay, 1.0f, upper);
    const lanes::Ints4 i = lanes::truncate(d);
    return {i, d - lanes::to_floats(i)};
  }
  // The Lagrange weights at fractions x applied to rows of four_written_ago, one row a lane.
  static lanes::Floats4 cubic_sum(lanes::Floats4 x, lanes::Floats4 (&p)[4]) {
    lanes::transpose(p);
    const lanes::Floats4 w0 = -x * (x - 1.0f) * (x - 2.0f) / 6.0f;
    const lanes::Floats4 w1 = (x + 1.0f) * (x - 1.0f) * (x - 2.0f) / 2.0f;
    const lanes::Floats4 w2 = -x * (x + 1.0f) * (x - 2.0f) / 2.0f;
    const lanes::Floats4 w3 = x * (x + 1.0f) * (x - 1.0f) / 6.0f;
    return ((w1 * p[2] + w0 * p[3]) + w2 * p[1]) + w3 * p[0];
  }

  // The samples written k + 3, k + 2, k + 1 and k writes ago: one load where they lie unwrapped.
  lanes::Floats4 four_written_ago(std::size_t k) const {
    if (write_index_ < k + 3) {
      return lanes::Floats4{written_ago(k + 3), written_ago(k + 2), written_ago(k + 1), written_ago(k)};
    }
    lanes::Floats4 cells;
    std::memcpy(&cells, cells_ + (write_index_ - k - 3), sizeof cells);
    return cells;
  }

  float* cells_ = nullptr;
  std::size_t size_ = 0;
  std::size_t write_index_ = 0;
};

}  // namespace drevolt
