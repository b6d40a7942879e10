#pragma once
#include <array>
#include <cstddef>

#include "bench/peers/bench_engine.h"
#include "bench/peers/stereo_block.h"
#include "bench/vector_paths.h"
#include "framework/blocks/host_note_event.h"
#include "src/vornikel_plugin.h"

namespace bench {

// Vornikel driven as its adapters drive it: process per block, notes as host note events.
class VornikelEngine final : public BenchEngine {
 public:
  // The Init sound, or the sound `set_sound` makes of it (null: Init), at `sample_rate` Hz.
  VornikelEngine(void (*set_sound)(vornikel::VornikelParams&), float sample_rate);
  void press(const HeldKeys& keys) override;
  BlockCost render_block() override;
  float last_peak() const override { return output_.peak(); }
  std::string label() const override { return instrument_vector_paths(plugin_); }

 private:
  vornikel::VornikelPlugin plugin_;
  StereoBlock output_;
  std::array<framework::HostNoteEvent, kManualKeyCount> pending_{};
  size_t pending_count_ = 0;
};

}  // namespace bench
