#pragma once
#include <string>

#include "bench/plugin_harness.h"
#include "bench/scenarios.h"

namespace bench {

// One organ engine as the side-by-side benchmark drives it: stereo blocks of kBlockSize samples.
class BenchEngine {
 public:
  virtual ~BenchEngine() = default;
  // The keys go down at the first sample of the next block and stay down.
  virtual void press(const HeldKeys& keys) = 0;
  // Renders one block; returns the time spent inside the engine's own render call only.
  virtual BlockCost render_block() = 0;
  // The largest magnitude in either channel of the last block.
  virtual float last_peak() const = 0;
  // What the report should say about how the engine ran (Vornikel: its vector paths).
  virtual std::string label() const { return {}; }
};

}  // namespace bench
