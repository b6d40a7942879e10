#pragma once
#include <atomic>

#include "drevolt/sound/organ_enums.h"
#include "src/atomic_float.h"

namespace vornikel {

// The parameter values the process loop reads: "model", "octave", "pedal_hold" and "click".
// Until the parameter set is connected these cells hold the parameters' defaults; tests set them.
// Any thread; the audio thread reads each value at the moment it uses it.
class LoopParameters {
 public:
  drevolt::OrganModel model() const { return model_.load(std::memory_order_relaxed); }
  int octave() const { return octave_.load(std::memory_order_relaxed); }
  bool pedal_hold() const { return pedal_hold_.load(std::memory_order_relaxed); }
  float click() const { return click_.load(); }

  void set_model(drevolt::OrganModel model) { model_.store(model, std::memory_order_relaxed); }
  void set_octave(int octave) { octave_.store(octave, std::memory_order_relaxed); }
  void set_pedal_hold(bool on) { pedal_hold_.store(on, std::memory_order_relaxed); }
  void set_click(float amount) { click_.store(amount); }

 private:
  std::atomic<drevolt::OrganModel> model_{drevolt::OrganModel::Continental};
  std::atomic<int> octave_{0};
  std::atomic<bool> pedal_hold_{true};
  AtomicFloat click_{0.5f};
};

}  // namespace vornikel
