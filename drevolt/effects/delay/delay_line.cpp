/*
 * Silences a line by zeroing its cells and restarting the write position.
 */
#include "drevolt/effects/delay/delay_line.h"

#include <algorithm>

namespace drevolt {

void DelayLine::clear() {
  std::fill(cells_, cells_ + size_, 0.0f);
  write_index_ = 0;
}

}  // namespace drevolt
