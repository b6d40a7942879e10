#include "drevolt/effects/delay/delay_line.h"

#include <algorithm>
#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

float DelayLine::read_linear(float delay) const {
  const float d = safe_clamp(delay, 0.0f, static_cast<float>(size_ - 1));
  const float whole = std::floor(d);
  const auto i = saturating_cast<std::size_t>(whole);
  const float a = written_ago(i + 1);
  const float b = written_ago(i + 2);
  return a + (b - a) * (d - whole);
}

float DelayLine::read_cubic(float delay) const {
  const float upper = size_ < 4 ? 1.0f : static_cast<float>(size_ - 3);
  const float d = safe_clamp(delay, 1.0f, upper);
  const float whole = std::floor(d);
  const auto i = saturating_cast<std::size_t>(whole);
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

void DelayLine::clear() {
  std::fill(cells_, cells_ + size_, 0.0f);
  write_index_ = 0;
}

}  // namespace drevolt
