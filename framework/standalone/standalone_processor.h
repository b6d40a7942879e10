#pragma once
#include <atomic>
#include <cstdint>

#include "framework/params/parameter_services.h"
#include "framework/plugin/plugin.h"

namespace framework {

// The plug-in as the standalone host's audio backends run it: activated at the backend's rate,
// then one process call per backend block into a stereo pair. No host sends events: the editor
// sets the parameters directly and plays through the product's own note queue.
class StandaloneProcessor {
 public:
  // Both outlive the processor.
  StandaloneProcessor(Plugin& plugin, ParameterServices& parameters) : plugin_(plugin), parameters_(parameters) {}

  // Main thread, while no backend runs: builds the plug-in for `sample_rate`. False when the
  // plug-in refuses it.
  bool activate(float sample_rate);
  // The backend's audio thread: `frames` samples into each of the two channels. The first block
  // after an activation starts processing with a reset, as a host's start of processing does.
  void process(uint32_t frames, float* left, float* right);

 private:
  Plugin& plugin_;
  ParameterServices& parameters_;
  // Set by activate on the main thread, taken by the next block on the audio thread.
  std::atomic<bool> starting_{false};
};

}  // namespace framework
