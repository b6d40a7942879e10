#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "bench/scenarios.h"
#include "framework/host_note_event.h"
#include "src/params/vornikel_params.h"
#include "src/vornikel_plugin.h"

namespace bench {

// One plug-in instance driven as its adapters drive it: stereo blocks of kBlockSize at
// kSampleRate through VornikelPlugin::process, notes as host note events at the block's first
// sample. Only the process call is timed.
class PluginHarness {
 public:
  PluginHarness();

  vornikel::VornikelParams& params() { return *plugin_.params(); }
  // The chord's keys go down (or up) at the start of the next block.
  void press(const HeldKeys& keys);
  void release(const HeldKeys& keys);
  // Renders one block; returns the time spent inside process only.
  std::chrono::nanoseconds render_block();
  void render_blocks(uint32_t count);

 private:
  void queue(framework::HostNoteEvent::Kind kind, const HeldKeys& keys);

  vornikel::VornikelPlugin plugin_;
  std::array<float, kBlockSize> left_{};
  std::array<float, kBlockSize> right_{};
  // Presses and releases of one block: a full manual each way at most.
  std::array<framework::HostNoteEvent, 2 * kManualKeyCount> pending_{};
  std::size_t pending_count_ = 0;
};

}  // namespace bench
